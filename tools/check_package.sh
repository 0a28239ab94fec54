#!/usr/bin/env bash
# CI's look at the Debian package tools/package.sh built: everything in it lies under
# /usr; its desktop entry and AppStream metadata validate, and every screenshot the
# metadata shows was made by the build; lintian finds no error and no warning (its notes
# are listed); and the program, extracted into a folder of its own and started from
# another, plays a first start in each language and keeps each edition's player in that
# edition's own folder, writing nothing into the extracted tree.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
need_packages lintian desktop-file-utils appstream file
BUILD_DIR="${TORT_BUILD_DIR:-build}"
deb=$(ls "$BUILD_DIR"/tortivane_*.deb)
fail() { echo "check_package: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
home="$scratch/home"
work="$scratch/work"
mkdir -p "$root" "$home" "$work"

echo "== $deb: contents"
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -vE '^\./(usr/.*)?$' || true)
[ -z "$outside" ] || fail "the package holds files outside /usr: $outside"
dpkg-deb -x "$deb" "$root"

echo "== metadata"
desktop-file-validate "$root/usr/share/applications/tortivane.desktop"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo"
base=$(sed -n 's/^TORT_SCREENSHOT_URL:STRING=//p' "$BUILD_DIR/CMakeCache.txt")
shots=$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo" | sed 's/<[^>]*>//g')
[ -n "$shots" ] || fail "the metainfo shows no screenshots"
for url in $shots; do
  shot="$BUILD_DIR/screenshots/${url#"$base"/}"
  file "$shot" | grep -q 'PNG image data, 800 x 600' || fail "$url: the build made no 800 x 600 picture $shot"
done

echo "== lintian"
lintian --fail-on error,warning --display-info "$deb"

echo "== the extracted game, started from another folder, in both languages"
play() {  # LANG SCRIPT-TEXT [OPTION...]
  printf '%b' "$2" >"$work/run.script"
  (cd "$work" && env -u LC_ALL -u LC_MESSAGES -u XDG_DATA_HOME LANG="$1" HOME="$home" \
    timeout -k 5 120 "$root/usr/games/tortivane" "${@:3}" --headless --seed 1 --script run.script)
}
for edition in "en C.UTF-8 0 Mia" "ru ru_RU.UTF-8 1 Мила"; do
  read -r code lang language name <<<"$edition"
  play "$lang" "until ssEnterName 30\nexpect-field edition.language $language\nframes 60\ntype $name\nkey Enter\n\
until ssMainMenu 5\nkey Escape\nframes 1\nclick-control b_exit_yes\nexpect ssExitPromo\nwait 7\nkey Escape\nuntil end 2\n" ||
    fail "the $code edition's first start failed"
  [ -f "$home/.local/share/tortivane/$code/Config.cfg" ] || fail "no Config.cfg in the $code edition's own folder"
done
for edition in "en ru_RU.UTF-8 0 Mia --edition" "ru ru_RU.UTF-8 1 Мила"; do
  read -r code lang language name option <<<"$edition"
  play "$lang" "until ssMainMenu 30\nexpect-field edition.language $language\nexpect-field current_player_name $name\nquit\n" \
    ${option:+$option $code} || fail "the $code edition did not find its player again"
done
left=$(find "$root" -name 'Config.cfg*')
[ -z "$left" ] || fail "the game wrote into the installed tree: $left"
echo "The package holds only /usr, validates, passes lintian and plays both editions."
