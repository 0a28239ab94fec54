#!/usr/bin/env bash
# The include and randomness rules of the source tree; exits 1 naming every line that
# breaks one. Usage: check_layers.sh [SOURCE_ROOT]
#
# 1. shell/ (shell/platform/ included) sits under every subsystem: of the game's folders
#    it includes only shell/ itself and the two lower parts the main window owns, gui/
#    (the GUI manager) and particles/ (the particle manager). The screens, the play
#    modes, the promo screen and the web links reach it only through the state
#    descriptors that game/ (the composition root) hands to the main window.
# 2. Only shell/platform/ includes SDL.
# 3. The game draws random numbers only from the main window's seeded generator (and the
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

sdl=$(sources "${existing[@]}" | grep -v '^shell/platform/' |
    xargs -r grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL')
report "SDL included outside shell/platform/" "$sdl"

random=$(sources "${existing[@]}" |
    xargs -r grep -nHE '#[[:space:]]*include[[:space:]]*<random>|\b(s?rand|rand_r|[dlm]rand48|random)[[:space:]]*\(|random_device|mt19937|minstd_rand|default_random_engine')
report "a random source other than the main window's generator" "$random"

exit $status
