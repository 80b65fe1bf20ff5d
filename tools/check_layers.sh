#!/usr/bin/env bash
# Fails when a file under src/ includes a folder above or beside its own, or SDL outside the
# desktop pieces. Usage: tools/check_layers.sh [ROOT]   (ROOT holds src/; default: this repository)
set -euo pipefail

# Which top folders of src/ each folder may include ("*": any). A folder missing here is refused,
# so a new folder needs its line.
RULES='
platform        platform
framework       platform framework
ecs             platform ecs
model           platform framework model
patrol          platform framework ecs model patrol
station         platform framework ecs model station
investigations  platform framework ecs model investigations
tutorial        platform framework ecs model tutorial
cheats          platform framework ecs model cheats
startup         platform framework ecs model patrol station investigations tutorial cheats startup
app             *
'
# The only folders that may include SDL headers (<SDL.h>, <SDL_ttf.h>, <SDL2/...>).
SDL_ALLOWED='platform/window platform/render_sdl platform/audio_sdl platform/imgui_sdl app'

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
if [ ! -d "$root/src" ]; then
    echo "check_layers: no src/ folder under $root" >&2
    exit 2
fi

cd "$root"
files=$(find src -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort)
if [ -z "$files" ]; then
    echo "layers: no sources under $root/src"
    exit 0
fi

# shellcheck disable=SC2086  # file names have no blanks
RULES=$RULES SDL_ALLOWED=$SDL_ALLOWED awk '
BEGIN {
    n = split(ENVIRON["RULES"], lines, "\n")
    for (i = 1; i <= n; i++) {
        m = split(lines[i], w, /[ \t]+/)
        if (m == 0) continue
        first = (w[1] == "") ? 2 : 1
        if (first > m) continue
        layer = w[first]
        known[layer] = 1
        allowed_text[layer] = ""
        for (j = first + 1; j <= m; j++) {
            if (w[j] == "") continue
            allow[layer, w[j]] = 1
            allowed_text[layer] = allowed_text[layer] (allowed_text[layer] == "" ? "" : " ") w[j]
        }
    }
    n = split(ENVIRON["SDL_ALLOWED"], s, /[ \t]+/)
    for (i = 1; i <= n; i++) if (s[i] != "") sdl_ok[s[i]] = 1
    bad = 0
    checked = 0
}

FNR == 1 {
    checked++
    split(FILENAME, part, "/")          # part[1] is "src"
    layer = part[2]
    sub_folder = part[2] "/" part[3]
    if (part[3] == "") {
        printf "%s: sources belong in a folder of src/, not directly in it\n", FILENAME
        bad++
        layer = ""
    } else if (!(layer in known)) {
        printf "%s: folder src/%s has no line in the layer rules of tools/check_layers.sh\n", FILENAME, layer
        bad++
        layer = ""
    }
}

/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    if (layer == "") next
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    open = substr(line, 1, 1)
    close_char = (open == "<") ? ">" : "\""
    target = substr(line, 2)
    end = index(target, close_char)
    if (end == 0) next
    target = substr(target, 1, end - 1)
    shown = open target close_char

    if (target ~ /^SDL/) {
        if (!(layer in sdl_ok) && !(sub_folder in sdl_ok)) {
            printf "%s:%d: #include %s: SDL headers only in %s\n", FILENAME, FNR, shown, ENVIRON["SDL_ALLOWED"]
            bad++
        }
        next
    }
    if (open != "\"") next
    if (target ~ /^\.\.\//) {
        printf "%s:%d: #include %s: include from src/ (\"folder/...\"), not by climbing out with ../\n", FILENAME, FNR, shown
        bad++
        next
    }
    slash = index(target, "/")
    if (slash == 0) next
    to = substr(target, 1, slash - 1)
    if (!(to in known)) next
    if (allow[layer, "*"] || allow[layer, to]) next
    printf "%s:%d: #include %s: %s may not include %s (allowed: %s)\n", FILENAME, FNR, shown, layer, to, allowed_text[layer]
    bad++
}

END {
    if (bad > 0) {
        printf "layers: %d broken rule(s) in %d files checked\n", bad, checked
        exit 1
    }
    printf "layers: %d files checked, every include points down or into its own folder\n", checked
}
' $files
