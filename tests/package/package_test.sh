#!/usr/bin/env bash
# The Debian package of this build: made with CPack into a temporary folder, its file list and
# control fields checked, its desktop entries validated, lintian run on it (no errors allowed), then
# unpacked into a throwaway root whose programs must answer --version without a display, and installed
# with dpkg into a scratch root, configured, removed and purged.
#
#   package_test.sh BUILD_DIR VERSION
set -uo pipefail

build="$1"
version="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/qinglan-package-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The user's own folders, inside the work folder, so that nothing here reads or writes the real ones.
for folder in home cache config data state runtime tmp; do
    mkdir -m 0700 "$work/$folder"
done
export HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
unset DBUS_SESSION_BUS_ADDRESS

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in cpack dpkg-deb lintian desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps)"; exit 1; }
done

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
deb="$work/out/qinglan_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $deb"; exit 1; }

# The file list.
dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
expected=(
    /usr/bin/qinglan /usr/bin/qinglan-admin /usr/bin/qinglan-office
    /usr/share/applications/qinglan.desktop /usr/share/applications/qinglan-office.desktop
    /usr/share/icons/hicolor/scalable/apps/qinglan.svg /usr/share/icons/hicolor/scalable/apps/qinglan-office.svg
    /usr/share/qinglan/sqlserver.sql /usr/share/qinglan/postgresql.sql /usr/share/qinglan/demo.sql
    /usr/share/doc/qinglan/README.md /usr/share/doc/qinglan/copyright /usr/share/doc/qinglan/changelog.gz
    /usr/share/man/man1/qinglan.1.gz /usr/share/man/man1/qinglan-admin.1.gz
    /usr/share/man/man1/qinglan-office.1.gz
    /usr/share/man/zh_CN/man1/qinglan.1.gz /usr/share/man/zh_CN/man1/qinglan-admin.1.gz
    /usr/share/man/zh_CN/man1/qinglan-office.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/qinglan.png"
               "/usr/share/icons/hicolor/${size}x${size}/apps/qinglan-office.png")
done
for file in "${expected[@]}"; do
    grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done
strays="$(grep -v -e '^/usr/' -e '^/$' "$work/files")"
[ -z "$strays" ] || fail "files outside /usr: $strays"

# The control fields: the linked libraries, the recommended driver, fonts and translations.
depends="$(dpkg-deb --field "$deb" Depends)"
for package in libqt6widgets6 libqt6printsupport6 libodbc2 libsqlite3-0 libsodium23 libqrencode4; do
    [[ ", $depends," == *", $package "* ]] || fail "Depends lacks $package: $depends"
done
recommends="$(dpkg-deb --field "$deb" Recommends)"
for package in tdsodbc fonts-wqy-microhei fonts-arphic-uming qt6-translations-l10n; do
    [[ ", $recommends," == *", $package,"* ]] || fail "Recommends lacks $package: $recommends"
done
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

# Unpacked into a throwaway root.
root="$work/root"
dpkg-deb --extract "$deb" "$root" || { echo "FAIL: dpkg-deb --extract"; exit 1; }
changelog_version="$(gzip -dc "$root/usr/share/doc/qinglan/changelog.gz" | sed -n '1s/^qinglan (\([^)]*\)).*/\1/p')"
[ "$changelog_version" = "$version" ] || fail "the changelog's latest entry is $changelog_version, not $version"

# Each menu entry is valid, starts its own program and shows its own icon, both in the package.
for entry in "$root"/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "desktop-file-validate: $entry"
    program="$(basename "$entry" .desktop)"
    [ "$(sed -n 's/^Exec=//p' "$entry")" = "$program" ] || fail "$entry does not start $program"
    icon="$(sed -n 's/^Icon=//p' "$entry")"
    [ "$icon" = "$program" ] && [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        fail "$entry shows the icon '$icon', not $program's"
    [ -x "$root/usr/bin/$program" ] || fail "$entry names $program, which the package lacks"
done

echo "lintian:"
lintian --fail-on error --display-info "$deb" 2>&1 | grep -v 'running with root privileges' | sed 's/^/  /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports errors"

# The installed programs answer without any display.
for program in qinglan qinglan-admin qinglan-office; do
    for word in --version -v; do
        answer="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$root/usr/bin/$program" $word 2>&1)"
        [ "$answer" = "$program $version" ] || fail "$program $word answered: $answer"
    done
done

# Installed, the programs keep Model/ in /etc/qinglan (QINGLAN_HOME still chooses another) and the
# client its temporary files in the user's cache folder.
user_home="$work/user"
mkdir -p "$user_home"
help_of() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QINGLAN_HOME -u XDG_CACHE_HOME HOME="$user_home" \
        "$@" timeout 30 "$root/usr/bin/$program" --help 2>&1
}
for program in qinglan qinglan-admin qinglan-office; do
    answer="$(help_of)"
    grep -qxF "  现在使用：/etc/qinglan" <<<"$answer" || fail "installed $program does not use /etc/qinglan: $answer"
    grep -q "^程序目录：.*否则安装的程序用 /etc/qinglan" <<<"$answer" ||
        fail "installed $program's help does not tell its folder rule: $answer"
    answer="$(help_of QINGLAN_HOME="$work/department")"
    grep -qxF "  现在使用：$work/department" <<<"$answer" || fail "installed $program ignores QINGLAN_HOME: $answer"
done
program=qinglan
grep -qxF "临时图片文件：$user_home/.cache/qinglan/Temp" <<<"$(help_of)" ||
    fail "installed qinglan does not keep its temporary files per user: $(help_of)"
grep -qxF "临时图片文件：$work/department/Model/Temp" <<<"$(help_of QINGLAN_HOME="$work/department")" ||
    fail "qinglan with QINGLAN_HOME does not keep its temporary files there"

# Installed with dpkg into a scratch root of its own, configured as a department does, removed, purged:
# a remove keeps the configuration and the embedded database, a purge leaves nothing of the program.
# The maintainer scripts run without chroot (DPKG_ROOT names the scratch root).
scratch="$work/scratch"
mkdir -p "$scratch/etc" "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates" "$scratch/var/lib/dpkg/triggers"
touch "$scratch/var/lib/dpkg/status" "$scratch/var/lib/dpkg/available"
dpkg_scratch() {
    local not_root=()
    [ "$(id -u)" -eq 0 ] || not_root=(--force-not-root)
    dpkg --root="$scratch" --force-script-chrootless --force-depends "${not_root[@]}" "$@" \
        >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg $*"; }
}
admin_scratch() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QINGLAN_HOME="$scratch/etc/qinglan" \
        timeout 30 "$scratch/usr/bin/qinglan-admin" "$@" </dev/null >>"$work/admin.log" 2>&1 ||
        { cat "$work/admin.log"; fail "qinglan-admin $*"; }
}
dpkg_scratch --install "$deb"
database="$scratch/var/lib/qinglan/exam.db"
mkdir -p "$scratch/var/lib/qinglan"
admin_scratch config --server "sqlite:$database" --login demo --database exam
admin_scratch config --office --server "sqlite:$database" --login office --database exam
admin_scratch init-db --demo
admin_scratch keygen --secret "$work/office.key"
written=("$scratch/etc/qinglan/Model/Config.ini" "$scratch/etc/qinglan/Model/Office.ini"
         "$scratch/etc/qinglan/Model/Office.pub" "$database")
dpkg_scratch --remove qinglan
[ ! -e "$scratch/usr/bin/qinglan" ] || fail "dpkg --remove left /usr/bin/qinglan"
for file in "${written[@]}"; do
    [ -f "$file" ] || fail "dpkg --remove took ${file#"$scratch"}, which only a purge may remove"
done
dpkg_scratch --purge qinglan
left="$(cd "$scratch" && find . -mindepth 1 -not -path ./etc -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg' \
        -not -path './var/lib/dpkg/*')"
[ -z "$left" ] || fail "dpkg --purge left: $left"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package $deb: all checks passed"
