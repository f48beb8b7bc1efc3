#!/usr/bin/env bash
# Makes a release of the commit checked out, into dist/ (made anew):
#   voltaro_<version>-1~deb12u1_amd64.deb   for Debian 12, built on this system
#   voltaro_<version>-1~deb13u1_amd64.deb   for Debian 13, built in the Debian 13
#                                           system of scripts/debian13.sh
#   voltaro-<version>-setup.exe, voltaro-<version>-windows.zip
#                                           for Windows, against Qt from Debian 13's source
#   voltaro-<version>.tar.gz                the source
#   screenshots/<version>/*.png             the software centre's pictures, for the maker's site
#   SHA256SUMS                              the checksums of all of them
#   SHA256SUMS.asc                          their signature, when a GnuPG key is given
# Runs on Debian 12, from a checkout without changes; the tree's commit gives
# every file its time, so the packages and the Windows files are the same
# bytes wherever and whenever they are made (unsigned).
# Signing, all optional, from the environment:
#   VOLTARO_SIGN_*           the Windows files' certificate (packaging/windows/sign.sh)
#   VOLTARO_GPG_KEY          the GnuPG key that signs SHA256SUMS, and
#   VOLTARO_GPG_PASSPHRASE   its passphrase, when the agent does not hold it
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap times_taken EXIT

if ! is_debian 12; then
    echo "release: runs on Debian 12, where the Debian 12 package is built (the rest is built in Debian 13)" >&2
    exit 2
fi
if [ -n "$(git -C "$ROOT" status --porcelain --untracked-files=normal)" ]; then
    echo "release: $ROOT has changes that no commit holds; a release is made from a commit" >&2
    git -C "$ROOT" status --short >&2
    exit 2
fi
# The version users see: the project's first three fields (the fourth is for
# the Windows version record only).
VERSION=$(sed -n 's/^project(Voltaro VERSION \([0-9]*\.[0-9]*\.[0-9]*\)\.[0-9]* .*/\1/p' "$ROOT/CMakeLists.txt")
[ -n "$VERSION" ] || { echo "release: no project version in CMakeLists.txt" >&2; exit 2; }
TAG=$(git -C "$ROOT" describe --tags --exact-match 2>/dev/null || true)
if [ -n "$TAG" ] && [ "${TAG#v}" != "$VERSION" ]; then
    echo "release: the commit is tagged $TAG but carries version $VERSION" >&2
    exit 2
fi
SOURCE_DATE_EPOCH=$(git -C "$ROOT" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
# Says now, not after half an hour, when the signing settings are incomplete.
"$ROOT/packaging/windows/sign.sh" --check || [ $? -eq 1 ]
if [ -n "${VOLTARO_GPG_KEY:-}" ]; then
    command -v gpg >/dev/null || install_missing gnupg
    echo "Signing SHA256SUMS with GnuPG key $VOLTARO_GPG_KEY"
else
    echo "SHA256SUMS unsigned: no GnuPG key given (VOLTARO_GPG_KEY)"
fi

DIST=$ROOT/dist
rm -rf --one-file-system "$DIST"
mkdir -p "$DIST"
echo "Release $VERSION of $(git -C "$ROOT" rev-parse --short HEAD)${TAG:+ ($TAG)} into $DIST"

timed "the Debian 12 package" "$ROOT/scripts/deb.sh" "$DIST"
timed "the Debian 13 package" "$ROOT/scripts/debian13.sh" --deb "$DIST"
timed "the Windows installer and zip" "$ROOT/scripts/debian13.sh" --windows-files "$DIST"
# git writes the archive's times from the commit and gzip's header without one.
timed "the source archive" git -C "$ROOT" archive --format=tar.gz --prefix="voltaro-$VERSION/" \
    -o "$DIST/voltaro-$VERSION.tar.gz" HEAD
timed "the screenshots" "$ROOT/scripts/screenshot.sh" "$DIST/screenshots/$VERSION" 1

(cd "$DIST" && find . -type f ! -name 'SHA256SUMS*' -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' sha256sum >SHA256SUMS)
if [ -n "${VOLTARO_GPG_KEY:-}" ]; then
    if [ -n "${VOLTARO_GPG_PASSPHRASE:-}" ]; then
        # The passphrase reaches gpg through a pipe; printf is a builtin with no command line of its own.
        gpg --batch --yes --pinentry-mode loopback --passphrase-fd 3 --local-user "$VOLTARO_GPG_KEY" \
            --armor --detach-sign -o "$DIST/SHA256SUMS.asc" "$DIST/SHA256SUMS" 3< <(printf '%s' "$VOLTARO_GPG_PASSPHRASE")
    else
        gpg --batch --yes --local-user "$VOLTARO_GPG_KEY" --armor --detach-sign \
            -o "$DIST/SHA256SUMS.asc" "$DIST/SHA256SUMS"
    fi
    gpg --batch --verify "$DIST/SHA256SUMS.asc" "$DIST/SHA256SUMS"
fi
echo "Release $VERSION:"
(cd "$DIST" && find . -type f -printf '%10s  %P\n' | LC_ALL=C sort -k2)
