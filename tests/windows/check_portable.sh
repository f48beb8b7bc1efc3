#!/usr/bin/env bash
# Fails when a source file uses an interface that Windows does not have: Unix
# or X11 headers and calls, and the C library's locale-bound readers. Anything
# platform-specific belongs behind Qt. It is a deny-list of the usual
# suspects, not a proof: what it does not name, it does not see. A folder
# named linux holds what is built for Linux alone and is not looked at.
#   check_portable.sh [--core] DIR...
# --core also denies what depends on the C locale (the calculation core reads
# and writes numbers with its own code only).
set -euo pipefail

core=0
if [ "${1:-}" = --core ]; then
    core=1
    shift
fi

# Extended regular expressions, matched line by line.
patterns=(
    # Headers of POSIX, glibc and the Unix desktops.
    '#[[:space:]]*include[[:space:]]*[<"](unistd|pthread|dlfcn|fcntl|termios|pwd|grp|spawn|poll|syslog|xlocale|langinfo|libintl|glob|fnmatch|dirent|strings|sys/[A-Za-z_]+|netinet/[a-z_]+|arpa/[a-z_]+)\.h[>"]'
    '#[[:space:]]*include[[:space:]]*[<"](X11|xcb|wayland|gtk|gdk|glib|gio|dbus)[/.-]'
    # POSIX and glibc calls, unqualified or with a leading "::" (a member such
    # as QProcess::kill() is not meant).
    '(^|[^.>:[:alnum:]_]|[^:[:alnum:]_]::)(fork|vfork|execl|execlp|execle|execv|execvp|execve|posix_spawn|popen|pclose|pipe|dup2|setenv|unsetenv|getuid|geteuid|getpid|getppid|kill|waitpid|dlopen|dlsym|mmap|munmap|strtold_l|strtod_l|strtof_l|newlocale|uselocale|freelocale|duplocale|nl_langinfo|realpath|readlink|symlink|getpwuid|isatty|ioctl|gettimeofday|clock_gettime)[[:space:]]*\('
    # X11 and D-Bus through Qt, and the X11 libraries themselves.
    '\b(QX11Info|QX11Application|QDBus[A-Za-z]*|XOpenDisplay|xcb_[a-z_]+|X11::[A-Za-z0-9_]+|Qt6?::DBus)\b'
)
if [ "$core" -eq 1 ]; then
    patterns+=(
        '#[[:space:]]*include[[:space:]]*<(locale\.h|clocale|locale|iostream|sstream|fstream)>'
        '\b(setlocale|localeconv|strtold|strtod|strtof|atof|sscanf|sprintf|snprintf|printf|std::locale)\b'
    )
fi

hits=0
for dir in "$@"; do
    [ -d "$dir" ] || { echo "check_portable: no directory $dir" >&2; exit 2; }
    for pattern in "${patterns[@]}"; do
        while IFS= read -r hit; do
            echo "unportable: $hit"
            hits=$((hits + 1))
        done < <(grep -rnIE --exclude-dir=linux --include='*.cpp' --include='*.h' --include='*.c' --include='*.cc' --include='*.hpp' \
            --include='CMakeLists.txt' --include='*.cmake' -e "$pattern" "$dir" || true)
    done
done
if [ "$hits" -ne 0 ]; then
    echo "check_portable: $hits use(s) of interfaces Windows does not have" >&2
    exit 1
fi
echo "check_portable: nothing Unix-only in $*"
