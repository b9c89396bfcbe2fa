#!/usr/bin/env bash
# Builds the Debian package and tries it on this machine as a user would: installs it,
# creates an ordinary user with a fresh home folder who makes a new data file with
# kxr10wlt-cli and opens the window program on a virtual display, checks that the user's
# settings went to their config folder and nothing was written into the installation, then
# removes the package and checks that nothing of it is left. Removes the user and the
# package again whatever happens.
#
#   bash tools/package-test.sh [BUILD_DIR]     (default build-package)
#
# Needs root (it installs a package and adds a user) and dpkg; skips without them. Refuses
# to run while a kxr10wlt package is installed, so that it never removes someone's own.
set -euo pipefail
cd "$(dirname "$0")/.."

skip() {
    echo "package-test: skipped: $*"
    exit 0
}
fail() {
    echo "package-test: FAILED: $*" >&2
    exit 1
}
installed() { dpkg-query -W -f='${Status}' kxr10wlt 2>/dev/null | grep -q "ok installed"; }

command -v dpkg >/dev/null && command -v apt-get >/dev/null || skip "no dpkg here"
[ "$(id -u)" -eq 0 ] || skip "needs root: sudo bash tools/package-test.sh"
for tool in useradd userdel runuser; do
    command -v "$tool" >/dev/null || skip "no $tool here"
done
if installed; then
    fail "kxr10wlt is installed already; remove it first (dpkg -r kxr10wlt)"
fi

build=${1:-build-package}
bash tools/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/kxr10wlt_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/kxr10wlt_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no kxr10wlt_VERSION_ARCH.deb"
deb=$(realpath "${debs[0]}")
echo "package-test: $deb"

user="kxpkg$$"
scratch=$(mktemp -d)
cleanup() {
    set +e
    installed && dpkg -r kxr10wlt >/dev/null
    id "$user" >/dev/null 2>&1 && userdel -r "$user" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# --- the package ---------------------------------------------------------------------------
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6serialport6 qt6-qpa-plugins qt6-translations-l10n; do
    [[ "$depends" == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
if ! dpkg -i "$deb"; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -f -y -qq
fi
installed || fail "the package did not install"

lib=/usr/lib/kxr10wlt
for f in Version.ini language/mysetup.ini PerUser.ini V200/language/english.ini V200/language/chinese.ini \
    V200/Init/KX517_4.dat V200/PIC/BK_1.jpg V200/KX_R10WLT_E/index.html V200/KX_R10WLT_C/index.html \
    /usr/share/applications/kxr10wlt.desktop /usr/share/icons/hicolor/256x256/apps/kxr10wlt.png \
    /usr/share/icons/hicolor/64x64/apps/kxr10wlt.png /usr/lib/udev/rules.d/70-kxr10wlt-serial.rules; do
    [[ "$f" == /* ]] || f="$lib/$f"
    [ -f "$f" ] || fail "missing $f"
done
for program in kxr10wlt kxr10wlt-cli; do
    [ -L "/usr/bin/$program" ] || fail "/usr/bin/$program is no link"
    [ "$(readlink -f "/usr/bin/$program")" = "$lib/V200/$program" ] || fail "/usr/bin/$program leads elsewhere"
done
grep -qx 'Exec=kxr10wlt %f' /usr/share/applications/kxr10wlt.desktop || fail "desktop entry does not run kxr10wlt"
grep -q '@' /usr/share/applications/kxr10wlt.desktop && fail "desktop entry has an unfilled placeholder"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate /usr/share/applications/kxr10wlt.desktop || fail "desktop entry is not valid"
fi
for id in 067b:2303 1a86:7523 1a86:5523 0403:6001 0403:6015 10c4:ea60; do
    grep -q "ATTRS{idVendor}==\"${id%:*}\", ATTRS{idProduct}==\"${id#*:}\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"" \
        /usr/lib/udev/rules.d/70-kxr10wlt-serial.rules || fail "udev rule misses $id"
done
find "$lib" | sort >"$scratch/tree-before"

# --- an ordinary user ----------------------------------------------------------------------
useradd -m -s /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
as_user() { runuser -u "$user" -- env -i -C "$home" HOME="$home" USER="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }

as_user kxr10wlt-cli new -o x.dat || fail "kxr10wlt-cli new"
[ "$(stat -c %s "$home/x.dat")" -eq 8597 ] || fail "x.dat is not a data file"
as_user kxr10wlt-cli show x.dat >/dev/null || fail "kxr10wlt-cli show"

rc=0
as_user xvfb-run -a timeout 5 kxr10wlt >"$scratch/window.log" 2>&1 || rc=$?
[ "$rc" -eq 124 ] || { cat "$scratch/window.log"; fail "kxr10wlt ended with $rc before the timeout"; }
config="$home/.config/kxr10wlt"
grep -qi '^IsFirstRun=0' "$config/language/mysetup.ini" || fail "mysetup.ini not in $config/language"
grep -qi '^CurrentLanguage=' "$config/language/mysetup.ini" || fail "no language stored in the user's mysetup.ini"
[ "$(stat -c %s "$config/V200/BatchFun.ini")" -eq 20 ] || fail "BatchFun.ini not in $config/V200"
[ "$(stat -c %U "$config/language/mysetup.ini")" = "$user" ] || fail "the user's settings belong to someone else"
echo "package-test: the window program ran 5 s under Xvfb; the user's settings:"
(cd "$config" && find . -type f | sort | sed 's/^/    /')

# XDG_CONFIG_HOME moves them, and root gets its own copy too, never the installation's
as_user env XDG_CONFIG_HOME="$home/xdg" kxr10wlt-cli new -o y.dat || fail "kxr10wlt-cli with XDG_CONFIG_HOME"
[ -f "$home/xdg/kxr10wlt/language/mysetup.ini" ] || fail "XDG_CONFIG_HOME was not followed"
env -u XDG_CONFIG_HOME HOME="$scratch" kxr10wlt-cli new -o "$scratch/z.dat" || fail "kxr10wlt-cli as root"
[ -f "$scratch/.config/kxr10wlt/language/mysetup.ini" ] || fail "root's settings are not in its config folder"

find "$lib" | sort >"$scratch/tree-after"
diff -u "$scratch/tree-before" "$scratch/tree-after" || fail "files appeared in the installation"
dpkg --verify kxr10wlt || fail "installed files changed"

# --- removal -------------------------------------------------------------------------------
dpkg -r kxr10wlt
for f in "$lib" /usr/bin/kxr10wlt /usr/bin/kxr10wlt-cli /usr/share/applications/kxr10wlt.desktop \
    /usr/share/icons/hicolor/256x256/apps/kxr10wlt.png /usr/share/icons/hicolor/64x64/apps/kxr10wlt.png \
    /usr/lib/udev/rules.d/70-kxr10wlt-serial.rules; do
    [ ! -e "$f" ] && [ ! -L "$f" ] || fail "$f is still there after dpkg -r"
done
[ -f "$config/language/mysetup.ini" ] || fail "removing the package took the user's settings"
echo "package-test: passed"
