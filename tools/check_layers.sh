#!/usr/bin/env bash
# Checks the library graph of cmake/layers.txt: every #include in a library's
# sources must name a header of the library itself or of one it may use (the
# libraries it uses and all they use in turn), no library's folder may lie
# inside another's, and README.md's Layout section must list every library
# with the folders and uses of its line. Tests, benchmarks and tools belong to
# no library and are not checked.
# Usage: check_layers.sh [source root]; prints each fault, exits 1 on any.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
graph=cmake/layers.txt
cd "$root"

faults=0
fault() {
    echo "$*"
    faults=$((faults + 1))
}

# Words of a string, through the split of an unquoted expansion.
words() { echo $*; }

# --- the graph -------------------------------------------------------------
declare -A folders_of uses_of may_use folder_owner
names=()
n=0
while IFS= read -r line || [ -n "$line" ]; do
    n=$((n + 1))
    line=${line%%#*}
    [[ $line =~ ^[[:space:]]*$ ]] && continue
    IFS='|' read -r f_name f_folders f_uses f_rest <<<"$line"
    name=$(words $f_name)
    if [ -z "$name" ] || [[ $name == *" "* ]] || [ -n "$f_rest" ] || [ -z "$(words $f_folders)" ]; then
        fault "$graph:$n: expected: name | folders | uses"
        continue
    fi
    if [ -n "${folders_of[$name]+x}" ]; then
        fault "$graph:$n: $name has a line above"
        continue
    fi
    reach=" $name "
    for use in $f_uses; do
        if [ -z "${folders_of[$use]+x}" ]; then
            fault "$graph:$n: $name uses $use, which has no line above"
        else
            reach+="${may_use[$use]} "
        fi
    done
    for folder in $f_folders; do
        folder=${folder%/}
        if [ -n "${folder_owner[$folder]+x}" ]; then
            fault "$graph:$n: folder $folder/ is already ${folder_owner[$folder]}'s"
        fi
        folder_owner[$folder]=$name
    done
    folders_of[$name]=$(words $f_folders)
    uses_of[$name]=$(words $f_uses)
    may_use[$name]=$reach
    names+=("$name")
done <"$graph"

# Every library is a folder of its own: none lies inside another's.
for folder in "${!folder_owner[@]}"; do
    for other in "${!folder_owner[@]}"; do
        if [[ $other == "$folder"/* ]]; then
            fault "$graph: folder $other/ of ${folder_owner[$other]} lies inside $folder/ of ${folder_owner[$folder]}"
        fi
    done
done

# --- which library every file belongs to ------------------------------------
# The deepest library folder holding a file owns it.
mapfile -t lib_folders < <(printf '%s\n' "${!folder_owner[@]}" | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2-)
declare -A lib_of
existing=()
for folder in "${lib_folders[@]}"; do
    [ -d "$folder" ] && existing+=("$folder")
done
if [ ${#existing[@]} -gt 0 ]; then
    while IFS= read -r file; do
        file=${file#./}
        for folder in "${lib_folders[@]}"; do
            if [[ $file == "$folder"/* ]]; then
                lib_of[$file]=${folder_owner[$folder]}
                break
            fi
        done
    done < <(find "${existing[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \))
fi

# a/./b/../c -> a/c in REPLY; empty for a path that leaves the root.
normalize() {
    local part out=()
    local IFS=/
    REPLY=
    for part in $1; do
        case $part in
        '' | .) ;;
        ..)
            [ ${#out[@]} -eq 0 ] && return
            unset 'out[${#out[@]}-1]'
            ;;
        *) out+=("$part") ;;
        esac
    done
    REPLY="${out[*]}"
}

# --- the includes ------------------------------------------------------------
# The header an include names, as the compiler finds it: next to the file
# (quotes only), from the source root, then in the library folders (a header
# of a library the file may use first).
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'
checked=0
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    lineno=${rest%%:*}
    text=${rest#*:}
    lib=${lib_of[$file]-}
    [ -n "$lib" ] || continue
    [[ $text =~ $include_re ]] || continue
    kind=${BASH_REMATCH[1]}
    path=${BASH_REMATCH[2]}
    checked=$((checked + 1))
    candidates=()
    if [ "$kind" = '"' ]; then
        normalize "${file%/*}/$path"
        candidates+=("$REPLY")
    fi
    normalize "$path"
    candidates+=("$REPLY")
    target=
    for c in "${candidates[@]}"; do
        if [ -n "$c" ] && [ -n "${lib_of[$c]+x}" ]; then
            target=$c
            break
        fi
    done
    if [ -z "$target" ]; then
        for folder in "${lib_folders[@]}"; do
            normalize "$folder/$path"
            c=$REPLY
            [ -n "$c" ] && [ -n "${lib_of[$c]+x}" ] || continue
            [ -z "$target" ] && target=$c
            if [[ ${may_use[$lib]} == *" ${lib_of[$c]} "* ]]; then
                target=$c
                break
            fi
        done
    fi
    [ -n "$target" ] || continue
    owner=${lib_of[$target]}
    if [[ ${may_use[$lib]} != *" $owner "* ]]; then
        fault "$file:$lineno: includes $target of trelvo_$owner; trelvo_$lib may use only$(printf ' trelvo_%s' ${may_use[$lib]})"
    fi
done < <(printf '%s\0' "${!lib_of[@]}" | xargs -0 -r grep -nE '^[[:space:]]*#[[:space:]]*include' /dev/null)

# --- the README --------------------------------------------------------------
# Each library is one item "- `trelvo_<name>` (`folder/`, ...): what it
# holds. Uses: `trelvo_<name>`, ...", possibly wrapped over several lines.
declare -A readme_item
item=
in_layout=0
while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line == "## "* ]]; then
        [ "$line" = "## Layout" ] && in_layout=1 || in_layout=0
        continue
    fi
    [ $in_layout -eq 1 ] || continue
    if [[ $line =~ ^-\ \`trelvo_([A-Za-z0-9_]+)\` ]]; then
        item=${BASH_REMATCH[1]}
        readme_item[$item]=$line
    elif [[ $line =~ ^[[:space:]]+[^[:space:]] ]] && [ -n "$item" ]; then
        readme_item[$item]+=" $line"
    else
        item=
    fi
done <README.md

for name in "${names[@]}"; do
    present=0
    for folder in ${folders_of[$name]}; do
        [ -d "$folder" ] && present=1
    done
    [ $present -eq 1 ] || continue
    text=${readme_item[$name]-}
    if [ -z "$text" ]; then
        fault "README.md: no Layout item for trelvo_$name"
        continue
    fi
    head=${text%%Uses:*}
    tail=
    [[ $text == *Uses:* ]] && tail=${text#*Uses:}
    listed=$(grep -oE '`[A-Za-z0-9_/]+/`' <<<"$head" | tr -d '`' | sed 's#/$##' | sort | tr '\n' ' ' || true)
    wanted=$(printf '%s\n' ${folders_of[$name]} | sed 's#/$##' | sort | tr '\n' ' ')
    [ "$listed" = "$wanted" ] || fault "README.md: trelvo_$name holds ${wanted% }, the README says ${listed% }"
    listed=$(grep -oE '`trelvo_[A-Za-z0-9_]+`' <<<"$tail" | tr -d '`' | sed 's#^trelvo_##' | sort | tr '\n' ' ' || true)
    wanted=$(printf '%s\n' ${uses_of[$name]} | sort | tr '\n' ' ')
    [ "$(words $listed)" = "$(words $wanted)" ] ||
        fault "README.md: trelvo_$name uses $(words $wanted), the README says $(words $listed)"
done

for name in "${!readme_item[@]}"; do
    [ -n "${folders_of[$name]+x}" ] || fault "README.md: trelvo_$name has no line in $graph"
done

if [ $faults -gt 0 ]; then
    echo "$faults fault(s) against $graph"
    exit 1
fi
echo "$checked includes of ${#names[@]} libraries agree with $graph"
