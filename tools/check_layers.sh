#!/usr/bin/env bash
# The include and randomness rules of the source tree; exits 1 naming every line that
# breaks one. Usage: check_layers.sh [SOURCE_ROOT]
#
# 1. shell/ (its sub-folders included) sits under every subsystem: of the game's folders
#    it includes only shell/ itself and the two lower parts the main window owns, gui/
#    (the GUI manager) and particles/ (the particle manager). The screens, the play
#    modes, the promo screen and the web links reach it only through the state
#    descriptors that game/ (the composition root) hands to the main window.
# 2. Inside shell/, each folder includes only itself and the folders below it (the
#    table SHELL_LAYERS below, bottom first); gui/ and particles/ only from the main
#    window's level up, since it owns them. gui/ and particles/ include from shell/
#    only what sits below the main window.
# 3. Only shell/platform/ includes SDL.
# 4. The game draws random numbers only from the main window's seeded generator (and the
#    particle systems from their own, seeded from the same seed): no other source.
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

game_folders=(shell gui screens play extragames cookschool particles weblinks promo autoplay game launcher)
existing=()
for folder in "${game_folders[@]}"; do [ -d "$folder" ] && existing+=("$folder"); done
status=0

report() {  # rule, grep output
    [ -z "$2" ] && return
    echo "$1:"
    echo "$2" | sed 's/^/  /'
    status=1
}

sources() { find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort; }

shell_up=$(sources shell | xargs -r grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
    grep -vE '#[[:space:]]*include[[:space:]]*"(shell|gui|particles)/' |
    grep -E '#[[:space:]]*include[[:space:]]*"[^"]*/')
report "shell/ includes a subsystem above it (allowed: shell/, gui/, particles/)" "$shell_up"

# folder: the folders it may include (besides itself). "core" is shell/ itself.
declare -A SHELL_LAYERS=(
    [util]=""
    [formats]="util"
    [platform]="formats util"
    [save]="formats util"
    [input]=""
    [audio]="save platform formats util"
    [video]="platform formats util"
    [edition]="formats util"
    [core]="edition video audio input save platform formats util gui particles"
    [states]="core edition video audio input save platform formats util gui particles"
    [driver]="core edition video audio input save platform formats util gui particles"
    [gui]="input platform formats util"
    [particles]="platform formats util"
)
# The folder a path or an include target belongs to, in the table's names.
layer_of() {
    case "$1" in
        shell/*/*) local rest="${1#shell/}"; echo "${rest%%/*}" ;;
        shell/*) echo core ;;
        gui/*) echo gui ;;
        particles/*) echo particles ;;
        *) echo other ;;
    esac
}
layer_breaks=""
while IFS= read -r hit; do
    file="${hit%%:*}"
    target=$(echo "$hit" | sed -E 's/.*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/')
    from=$(layer_of "$file")
    to=$(layer_of "$target")
    [ "$to" = other ] && continue
    [ "$from" = "$to" ] && continue
    if [ -z "${SHELL_LAYERS[$from]+set}" ]; then
        layer_breaks+="$hit (shell/$from is not in the layer table)"$'\n'
        continue
    fi
    case " ${SHELL_LAYERS[$from]} " in
        *" $to "*) ;;
        *) layer_breaks+="$hit"$'\n' ;;
    esac
done < <(sources shell gui particles | xargs -r grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(shell|gui|particles)/')
report "an include against the shell's layers (a folder reaches only the folders below it)" "${layer_breaks%$'\n'}"

sdl=$(sources "${existing[@]}" | grep -v '^shell/platform/' |
    xargs -r grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL')
report "SDL included outside shell/platform/" "$sdl"

random=$(sources "${existing[@]}" |
    xargs -r grep -nHE '#[[:space:]]*include[[:space:]]*<random>|\b(s?rand|rand_r|[dlm]rand48|random)[[:space:]]*\(|random_device|mt19937|minstd_rand|default_random_engine')
report "a random source other than the main window's generator" "$random"

exit $status
