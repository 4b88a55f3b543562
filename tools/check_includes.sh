#!/usr/bin/env bash
# Checks the include rules of docs/architecture.md: every quoted include of a
# module names a header of its own folder or of a folder it may include, by
# its path from the repository root (no "../"). Prints each breach as
# "file:line: include" and exits non-zero when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# folder -> the folders its quoted includes may name (space separated).
declare -A allowed=(
    [engine/util]="engine/util"
    [engine/core]="engine/util engine/core"
    [engine/net]="engine/util engine/core engine/net"
    [engine/reactive]="engine/util engine/core engine/reactive"
    [engine/tween]="engine/util engine/core engine/tween"
    [engine/render]="engine/util engine/render"
    [engine/audio]="engine/util engine/audio"
    [engine/assets]="engine"
    [engine/ui]="engine"
    [platform]="engine platform"
    [game/framework]="engine platform game/framework"
    [game/backend]="engine platform game/framework game/backend"
    [game/gameplay]="engine platform game/framework game/backend game/gameplay"
    [game/monetisation]="engine platform game/framework game/backend game/gameplay game/monetisation"
    [server]="engine/util server"
    [tools]="engine tools"
    [app]="engine platform game app"
)

status=0
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)"'
for folder in "${!allowed[@]}"; do
    [[ -d "$folder" ]] || continue
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        text=${rest#*:}
        [[ "$text" =~ $pattern ]] || continue
        header=${BASH_REMATCH[1]}
        ok=0
        if [[ "$header" != */* ]]; then
            ok=1 # a header beside the file
        elif [[ "$header" != *..* ]]; then
            for prefix in ${allowed[$folder]}; do
                if [[ "$header" == "$prefix"/* ]]; then
                    ok=1
                    break
                fi
            done
        fi
        if ((ok == 0)); then
            echo "$file:$line: \"$header\" is not allowed in $folder/ (docs/architecture.md)"
            status=1
        fi
    done < <(grep -rnE --include='*.h' --include='*.cpp' "$pattern" "$folder" || true)
done
if ((status == 0)); then
    echo "include rules: every module includes only its own and lower layers"
fi
exit "$status"
