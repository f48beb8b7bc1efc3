#!/usr/bin/python3
"""The Windows files signed as a release signs them: CPack run with a throwaway certificate in the environment,
every program and library the zip and the installer ship, the installer and its uninstaller checked with
osslsigncode against the throwaway authority, the installer installed under Wine and the signed program
started there. One case signs with a PKCS#12 file and a time stamp from a time-stamp server of its own on
127.0.0.1, the other with the key in a SoftHSM token through PKCS#11.

Nothing secret may reach CPack's output, the package folder or a command line: a stand-in osslsigncode in
front of the real one records every command line it is given. The keys, the password and the certificates
live in a temporary folder outside the build, removed at the end."""

import glob
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from processes import processes, run  # noqa: E402
from session import Session  # noqa: E402
from waits import wait_until  # noqa: E402

CPACK = os.environ.get("VOLTARO_CPACK", "")
CPACK_CONFIG = os.environ.get("VOLTARO_CPACK_CONFIG", "")
SIGN_SCRIPT = os.environ.get("VOLTARO_SIGN_SCRIPT", "")
UNSIGNED_PROGRAM = os.environ.get("VOLTARO_UNSIGNED_PROGRAM", "")
WINE = os.environ.get("WINE") or shutil.which("wine64") or shutil.which("wine")
SOFTHSM_MODULES = ("/usr/lib/softhsm/libsofthsm2.so", "/usr/lib/x86_64-linux-gnu/softhsm/libsofthsm2.so")
# Secrets no one would write by chance.
PASSWORD = "Strompreis-7vQ2-geheim"
PIN = "50281734"
TOKEN_KEY = "pkcs11:token=voltaro-test;object=signer;type=private"


def openssl(*args, cwd, env=None):
    subprocess.run(["openssl", *args], cwd=cwd, env=env, check=True, stdin=subprocess.DEVNULL, capture_output=True)


def make_certificates(folder):
    """A throwaway authority, a code-signing certificate and a time-stamping one issued by it."""
    extensions = os.path.join(folder, "extensions.cnf")
    with open(extensions, "w") as f:
        f.write("[signer]\nbasicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\n"
                "extendedKeyUsage=codeSigning\n"
                "[stamper]\nbasicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\n"
                "extendedKeyUsage=critical,timeStamping\n")
    for name, subject in (("ca", "Voltaro Throwaway CA"), ("other-ca", "Someone Else's CA")):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f"{name}.key", "-out", f"{name}.pem",
                "-days", "2", "-subj", f"/CN={subject}", "-addext", "basicConstraints=critical,CA:TRUE",
                "-addext", "keyUsage=critical,keyCertSign,cRLSign", cwd=folder)
    for name, subject in (("signer", "Voltaro Test Signer"), ("stamper", "Voltaro Test Time Stamps")):
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", f"{name}.key", "-out", f"{name}.csr",
                "-subj", f"/CN={subject}", cwd=folder)
        openssl("x509", "-req", "-in", f"{name}.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-out", f"{name}.pem", "-days", "2", "-extfile", extensions, "-extensions", name, cwd=folder)
    # The password from the environment, not the command line.
    openssl("pkcs12", "-export", "-inkey", "signer.key", "-in", "signer.pem", "-certfile", "ca.pem",
            "-out", "signer.p12", "-passout", "env:VOLTARO_TEST_PASSWORD", cwd=folder,
            env=dict(os.environ, VOLTARO_TEST_PASSWORD=PASSWORD))
    with open(os.path.join(folder, "chain.pem"), "w") as chain:
        for name in ("signer.pem", "ca.pem"):
            with open(os.path.join(folder, name)) as f:
                chain.write(f.read())


class TimeStampServer:
    """An RFC 3161 time-stamp server on 127.0.0.1 that answers with openssl ts -reply, one request at a
    time."""

    def __init__(self, folder):
        self.folder = folder
        with open(os.path.join(folder, "stamper-serial"), "w") as f:
            f.write("01\n")
        config = os.path.join(folder, "stamper.cnf")
        with open(config, "w") as f:
            f.write(f"[tsa]\ndefault_tsa = stamper\n[stamper]\nserial = {folder}/stamper-serial\n"
                    f"signer_cert = {folder}/stamper.pem\nsigner_key = {folder}/stamper.key\n"
                    f"certs = {folder}/ca.pem\nsigner_digest = sha256\ndefault_policy = 1.2.3.4.1\n"
                    "digests = sha1, sha256, sha384, sha512\naccuracy = secs:1\ness_cert_id_alg = sha256\n")
        self.requests = 0
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                query = os.path.join(server.folder, "query.tsq")
                reply = os.path.join(server.folder, "reply.tsr")
                with open(query, "wb") as f:
                    f.write(self.rfile.read(int(self.headers["Content-Length"])))
                openssl("ts", "-reply", "-config", config, "-queryfile", query, "-out", reply, cwd=server.folder)
                with open(reply, "rb") as f:
                    answer = f.read()
                server.requests += 1
                self.send_response(200)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(answer)))
                self.end_headers()
                self.wfile.write(answer)

            def log_message(self, *args):
                pass

        self.http = http.server.HTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.http.server_address[1]}/"
        self.thread = threading.Thread(target=self.http.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.http.shutdown()
        self.http.server_close()
        self.thread.join(timeout=30)


class Signed(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        for tool in ("openssl", "osslsigncode", "xdotool"):
            if not shutil.which(tool):
                raise AssertionError(f"missing {tool}; scripts/test.sh installs it")
        for path, what in ((CPACK, "VOLTARO_CPACK"), (CPACK_CONFIG, "VOLTARO_CPACK_CONFIG"),
                           (SIGN_SCRIPT, "VOLTARO_SIGN_SCRIPT"), (UNSIGNED_PROGRAM, "VOLTARO_UNSIGNED_PROGRAM")):
            if not os.path.isfile(path):
                raise AssertionError(f"no file at {path!r} ({what})")
        cls.work = tempfile.mkdtemp(prefix="voltaro-signed-")
        cls.secrets = os.path.join(cls.work, "secrets")
        os.mkdir(cls.secrets, 0o700)
        make_certificates(cls.secrets)
        # The key's bytes, to look for where they must not be.
        cls.key = subprocess.run(["openssl", "pkey", "-in", os.path.join(cls.secrets, "signer.key"), "-outform",
                                  "DER"], check=True, capture_output=True).stdout
        cls.standin_log = cls.make_standin()
        cls.desktop = Session().start_desktop()
        cls.prefix = os.path.join(cls.work, "wineprefix")
        cls.env = dict(cls.desktop.env, WINEPREFIX=cls.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        subprocess.run([WINE, "wineboot", "--init"], env=cls.env, timeout=300, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        subprocess.run([os.path.join(os.path.dirname(WINE), "wineserver"), "--kill"], env=cls.env,
                       capture_output=True, check=False)
        shutil.rmtree(cls.work, ignore_errors=True)

    @classmethod
    def make_standin(cls):
        """A folder with an osslsigncode in front of the real one that appends its arguments to a log, one
        line each, separated by the unit separator."""
        folder = os.path.join(cls.work, "bin")
        os.mkdir(folder)
        log = os.path.join(cls.work, "osslsigncode-commands.log")
        with open(os.path.join(folder, "osslsigncode"), "w") as f:
            f.write(f"#!/bin/sh\n{{ for arg in \"$@\"; do printf '%s\\037' \"$arg\"; done; echo; }} >>'{log}'\n"
                    f"exec '{shutil.which('osslsigncode')}' \"$@\"\n")
        os.chmod(os.path.join(folder, "osslsigncode"), 0o755)
        return log

    # ---- Packing and checking ------------------------------------------------------------------------
    def package(self, signing, generators, name=""):
        """CPack with the signing settings in its environment, into a folder of this case; CPack's output."""
        self.out = os.path.join(self.work, self.id().rsplit(".", 1)[1] + name)
        with open(self.standin_log, "w"):
            pass
        env = {name: value for name, value in os.environ.items() if not name.startswith("VOLTARO_SIGN_")}
        env.update(signing, PATH=os.path.join(self.work, "bin") + os.pathsep + os.environ["PATH"],
                   no_proxy="127.0.0.1", NO_PROXY="127.0.0.1")
        result = subprocess.run([CPACK, "--config", CPACK_CONFIG, "-G", generators, "-B", self.out], env=env,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=900)
        said = result.stdout + result.stderr
        self.assertEqual(result.returncode, 0, said)
        return said

    def verify(self, path, authority="ca.pem", stamped=False):
        """osslsigncode's verdict on the file against the authority: its exit code and what it said."""
        command = ["osslsigncode", "verify", "-in", path, "-CAfile", os.path.join(self.secrets, authority)]
        if stamped:
            command += ["-TSA-CAfile", os.path.join(self.secrets, "ca.pem")]
        result = subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL)
        return result.returncode, result.stdout + result.stderr

    def assert_signed(self, paths, stamped):
        self.assertTrue(paths)
        for path in paths:
            status, said = self.verify(path, stamped=stamped)
            self.assertEqual(status, 0, f"{path}:\n{said}")
            self.assertIn("Message digest algorithm  : SHA256", said, path)
            self.assertIn("Signature verification: ok", said, path)
            self.assertIn("Subject: /CN=Voltaro Test Signer", said, path)
            if stamped:
                self.assertIn("Timestamp Server Signature verification: ok", said, path)

    def programs(self, folder):
        return sorted(glob.glob(os.path.join(folder, "**", "*.exe"), recursive=True)
                      + glob.glob(os.path.join(folder, "**", "*.dll"), recursive=True))

    def install(self, installer, name):
        """Installs silently into C:\\<name>\\Voltaro; the folder."""
        result = subprocess.run([WINE, installer, "/S", f"/D=C:\\{name}\\Voltaro"], env=self.env, timeout=300,
                                stdin=subprocess.DEVNULL, capture_output=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return os.path.join(self.prefix, "drive_c", name, "Voltaro")

    def assert_nothing_secret(self, said, secrets):
        """Neither CPack's output, nor any file it left in its folder, nor an osslsigncode command line holds
        a secret or the key; the password reaches osslsigncode through -readpass alone."""
        with open(self.standin_log) as f:
            commands = [line.split("\037")[:-1] for line in f.read().splitlines()]
        signing = [command for command in commands if command and command[0] == "sign"]
        self.assertTrue(signing, "osslsigncode was never asked to sign")
        for command in signing:
            self.assertIn("-readpass", command)
            self.assertNotIn("-pass", command)
        for secret in secrets:
            self.assertNotIn(secret, said)
            for command in commands:
                self.assertFalse([arg for arg in command if secret in arg], f"{secret!r} on a command line")
        needles = [secret.encode() for secret in secrets] + [secret.encode("utf-16-le") for secret in secrets]
        needles.append(self.key[-64:])
        for top, _, names in os.walk(self.out):
            for name in names:
                with open(os.path.join(top, name), "rb") as f:
                    data = f.read()
                for needle in needles:
                    self.assertNotIn(needle, data, os.path.join(top, name))

    def start_and_quit(self, program):
        """Starts the program as a user does, waits for its window and quits it with Strg+Q."""
        process = processes().start([WINE, program], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is not None or processes().stop(process))
        window = wait_until(lambda: run(["xdotool", "search", "--onlyvisible", "--name", "^Voltaro$"], self.env,
                                        check=False).split(), what="the signed program's window")[0]
        run(["xdotool", "windowactivate", "--sync", window], self.env, check=False)
        run(["xdotool", "key", "--delay", "80", "ctrl+q"], self.env, check=False)
        self.assertEqual(process.wait(timeout=60), 0)

    # ---- Cases -----------------------------------------------------------------------------------------
    def test_the_check_sees_an_unsigned_file_and_another_signer(self):
        status, said = self.verify(UNSIGNED_PROGRAM)
        self.assertNotEqual(status, 0, said)
        signed = os.path.join(self.work, "voltaro-signed.exe")
        shutil.copy(UNSIGNED_PROGRAM, signed)
        env = dict(os.environ, VOLTARO_SIGN_PKCS12=os.path.join(self.secrets, "signer.p12"),
                   VOLTARO_SIGN_PASSWORD=PASSWORD)
        subprocess.run([SIGN_SCRIPT, signed], env=env, check=True, capture_output=True)
        self.assertEqual(self.verify(signed)[0], 0)
        status, said = self.verify(signed, authority="other-ca.pem")
        self.assertNotEqual(status, 0, said)

    def test_pkcs12_with_time_stamps_signs_every_shipped_file(self):
        stamps = TimeStampServer(self.secrets)
        self.addCleanup(stamps.stop)
        said = self.package({"VOLTARO_SIGN_PKCS12": os.path.join(self.secrets, "signer.p12"),
                             "VOLTARO_SIGN_PASSWORD": PASSWORD, "VOLTARO_SIGN_TIMESTAMP_URL": stamps.url},
                            "NSIS;ZIP")
        self.assertIn("Signing the Windows files with the PKCS#12 file", said)
        self.assert_nothing_secret(said, [PASSWORD])

        (installer,) = glob.glob(os.path.join(self.out, "voltaro-*-setup.exe"))
        (archive,) = glob.glob(os.path.join(self.out, "voltaro-*-windows.zip"))
        unpacked = os.path.join(self.out, "unpacked")
        with zipfile.ZipFile(archive) as z:
            z.extractall(unpacked)
        zipped = self.programs(unpacked)
        self.assertIn("voltaro.exe", [os.path.basename(path) for path in zipped])
        self.assert_signed([installer, *zipped], stamped=True)

        folder = self.install(installer, "PKCS12")
        installed = self.programs(folder)
        self.assertEqual(sorted(os.path.relpath(path, folder) for path in installed),
                         sorted(["Uninstall.exe", *(os.path.relpath(path, unpacked).split(os.sep, 1)[1]
                                                    for path in zipped)]))
        self.assert_signed(installed, stamped=True)
        self.assertGreaterEqual(stamps.requests, 1 + len(installed))
        self.start_and_quit(os.path.join(folder, "voltaro.exe"))
        # Its signature appended, the uninstaller still passes its own integrity check and does its work.
        subprocess.run([WINE, os.path.join(folder, "Uninstall.exe"), "/S"], env=self.env, timeout=120,
                       stdin=subprocess.DEVNULL, capture_output=True)
        wait_until(lambda: not os.path.exists(folder), what="the signed uninstaller to remove the folder")

    def test_signed_files_are_the_unsigned_ones_with_a_signature_added(self):
        """What a reproducible build's check compares: a signed file, its signature removed, is the unsigned
        file. osslsigncode pads a file to eight bytes before it appends the signature and leaves the padding
        when it removes it, with the header's checksum counted anew: those are the only bytes that may
        differ."""
        unpacked = {}
        pkcs12 = {"VOLTARO_SIGN_PKCS12": os.path.join(self.secrets, "signer.p12"), "VOLTARO_SIGN_PASSWORD": PASSWORD}
        for name, signing in (("unsigned", {}), ("signed", pkcs12)):
            self.package(signing, "ZIP", name)
            (archive,) = glob.glob(os.path.join(self.out, "voltaro-*-windows.zip"))
            unpacked[name] = os.path.join(self.out, "unpacked")
            with zipfile.ZipFile(archive) as z:
                z.extractall(unpacked[name])
        names = sorted(os.path.relpath(os.path.join(top, file), unpacked["signed"])
                       for top, _, files in os.walk(unpacked["signed"]) for file in files)
        self.assertIn("voltaro.exe", [os.path.basename(name) for name in names])
        for name in names:
            signed, unsigned = (os.path.join(unpacked[kind], name) for kind in ("signed", "unsigned"))
            with open(unsigned, "rb") as f:
                expected = f.read()
            if name.endswith((".exe", ".dll")):
                removed = signed + ".removed"
                result = subprocess.run(["osslsigncode", "remove-signature", "-in", signed, "-out", removed],
                                        capture_output=True, text=True, stdin=subprocess.DEVNULL)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                with open(removed, "rb") as f:
                    got = f.read()
                padding = len(got) - len(expected)
                self.assertTrue(0 <= padding < 8 and got[len(expected):] == bytes(padding), f"{name}: padding")
                (pe,) = struct.unpack_from("<I", expected, 0x3C)
                checksum = pe + 24 + 64
                got = got[:checksum] + expected[checksum:checksum + 4] + got[checksum + 4:len(expected)]
            else:
                with open(signed, "rb") as f:
                    got = f.read()
            self.assertTrue(got == expected, f"{name} differs beyond its signature")

    def test_pkcs11_token_signs_the_installer_and_what_it_installs(self):
        module = next((path for path in SOFTHSM_MODULES if os.path.isfile(path)), None)
        if not module or not shutil.which("softhsm2-util"):
            raise AssertionError("missing SoftHSM (softhsm2); scripts/test.sh installs it")
        tokens = os.path.join(self.secrets, "tokens")
        os.mkdir(tokens)
        config = os.path.join(self.secrets, "softhsm2.conf")
        with open(config, "w") as f:
            f.write(f"directories.tokendir = {tokens}\nobjectstore.backend = file\nlog.level = ERROR\n")
        token_env = dict(os.environ, SOFTHSM2_CONF=config)
        for command in (["--init-token", "--free", "--label", "voltaro-test", "--pin", PIN, "--so-pin", PIN[::-1]],
                        ["--import", os.path.join(self.secrets, "signer.key"), "--token", "voltaro-test",
                         "--label", "signer", "--id", "01", "--pin", PIN]):
            subprocess.run(["softhsm2-util", *command], env=token_env, check=True, capture_output=True)

        said = self.package({"SOFTHSM2_CONF": config, "VOLTARO_SIGN_PKCS11_MODULE": module,
                             "VOLTARO_SIGN_PKCS11_KEY": TOKEN_KEY,
                             "VOLTARO_SIGN_CERTIFICATE": os.path.join(self.secrets, "chain.pem"),
                             "VOLTARO_SIGN_PASSWORD": PIN}, "NSIS")
        self.assertIn("Signing the Windows files with the PKCS#11 module", said)
        self.assert_nothing_secret(said, [PIN])
        (installer,) = glob.glob(os.path.join(self.out, "voltaro-*-setup.exe"))
        folder = self.install(installer, "PKCS11")
        installed = self.programs(folder)
        self.assertIn(os.path.join(folder, "Uninstall.exe"), installed)
        self.assert_signed([installer, *installed], stamped=False)


if __name__ == "__main__":
    unittest.main(verbosity=2)
