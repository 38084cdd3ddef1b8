#!/usr/bin/env bash
# The Windows installer under Wine: packages the cross build (scripts/package-windows), installs it
# silently into a fresh Wine prefix, runs the installed qinglan-admin.exe (--version, config, init-db
# --demo in the installed program's Model\, keygen refusing the program's folder), shows the
# client's login window on Xvfb (found by its caption with xdotool), and uninstalls silently: no
# program file, shortcut or uninstall key is left.
#   installer_test.sh SOURCE_DIR CROSS_DIR WORK_DIR
set -euo pipefail
# Under pipefail a `grep -q` that stops reading early can fail its writer with SIGPIPE: the checks
# below let grep read everything.

source_dir="$1"
cross="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

QINGLAN_WINDOWS_BUILD_DIR="$cross" QINGLAN_DIST_DIR="$work/dist" "$source_dir/scripts/package-windows" >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cross/CMakeCache.txt")"
setup="$work/dist/qinglan-$version-win64-setup.exe"
[ -f "$setup" ] || fail "no installer $setup"
[ -f "$work/dist/qinglan-$version-win64.zip" ] || fail "no portable zip"
unzip -l "$work/dist/qinglan-$version-win64.zip" | grep ' qinglan/Model/$' >/dev/null || fail "the zip has no empty Model folder"

# A fresh prefix of the test's own, with nothing of the build's DLLs on the path: the installed
# program must find everything it needs in its own folder.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
[ -x "$server" ] || server="$(command -v wineserver)"
trap '"$server" -k 2>/dev/null || true' EXIT
"$wine" wineboot --init >/dev/null 2>&1
"$server" -w

"$wine" "$setup" /S
"$server" -w
folder="$WINEPREFIX/drive_c/Program Files/Qinglan"
for file in qinglan.exe qinglan-admin.exe qinglan-office.exe Qt6Core.dll platforms/qwindows.dll uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the installer did not install $file"
done
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
[ -f "$menu/青岚.lnk" ] && [ -f "$menu/青岚审核.lnk" ] || fail "no Start-menu shortcuts in $menu"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Qinglan'
"$wine" reg query "$key" /v DisplayVersion 2>/dev/null | grep "$version" >/dev/null || fail "no uninstall key $key"

admin="C:\\Program Files\\Qinglan\\qinglan-admin.exe"
"$wine" "$admin" --version | grep "qinglan-admin $version" >/dev/null || fail "qinglan-admin.exe --version"
"$wine" "$admin" config --server 'sqlite:Model/exam.db' --login demo --database exam </dev/null >"$work/config.out" 2>&1 || {
    cat "$work/config.out"
    fail "qinglan-admin.exe config"
}
"$wine" "$admin" init-db --demo >"$work/init-db.out" 2>&1 || {
    cat "$work/init-db.out"
    fail "qinglan-admin.exe init-db --demo"
}
# An installed program keeps Model\ in %ProgramData%\Qinglan, not under Program Files.
model="$WINEPREFIX/drive_c/ProgramData/Qinglan/Model"
[ -f "$model/Config.ini" ] || fail "config wrote no $model/Config.ini"
[ -s "$model/exam.db" ] || fail "init-db made no $model/exam.db"
[ ! -e "$folder/Model" ] || fail "the installed program wrote into $folder/Model"

# The department's secret key is refused beside the installed programs, which every candidate's
# machine gets, in any case of letters and in a folder not made yet; elsewhere it is made.
for secret in 'C:\Program Files\Qinglan\office.key' 'c:\program files\QINGLAN\keys\office.key'; do
    if "$wine" "$admin" keygen --secret "$secret" >"$work/keygen.out" 2>&1; then
        fail "keygen put the secret key into $secret"
    fi
done
[ -z "$(find "$folder" -iname office.key)" ] || fail "keygen left a secret key in $folder"
"$wine" "$admin" keygen --secret 'C:\users\Public\office.key' >"$work/keygen.out" 2>&1 || {
    cat "$work/keygen.out"
    fail "qinglan-admin.exe keygen outside the program's folders"
}
[ -f "$model/Office.pub" ] || fail "keygen wrote no $model/Office.pub"

# The client's login window on a display of the test's own. Wine's desktop process, started without
# a display by the programs above, goes first, so that the client starts one on this display.
"$server" -k || true
"$server" -w
xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
    "$1" "C:\\Program Files\\Qinglan\\qinglan.exe" >/dev/null 2>&1 &
    for _ in $(seq 60); do
        if xdotool search --name "用户登录" >/dev/null 2>&1; then
            exit 0
        fi
        sleep 1
    done
    exit 1
' _ "$wine" || fail "the client showed no login window (用户登录)"
"$server" -k || true
"$server" -w

"$wine" "C:\\Program Files\\Qinglan\\uninstall.exe" /S
"$server" -w
sleep 1
"$server" -w
left="$(cd "$folder" 2>/dev/null && find . | head -5 || true)"
[ -z "$left" ] || fail "the uninstaller left: $left"
[ -f "$model/exam.db" ] || fail "the uninstaller removed the department's database"
[ ! -e "$menu/青岚.lnk" ] || fail "the uninstaller left the shortcut"
if "$wine" reg query "$key" >/dev/null 2>&1; then
    fail "the uninstaller left the key $key"
fi
echo "installer: installed, ran and uninstalled"
