#!/bin/sh
# The engine stands on the journal API alone: a file under engine/ may include engine/,
# journal/, base/ (the program's exception type) and the standard library, nothing else.
# Usage: engine_includes.sh PROJECT_ROOT
root=${1:?usage: engine_includes.sh PROJECT_ROOT}
status=0
for file in "$root"/engine/*; do
    case $file in *.h | *.cpp) ;; *) continue ;; esac
    # Quoted includes name their layer; angle includes of the standard library are bare
    # lower-case names without a folder or an extension.
    forbidden=$(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" |
        grep -vE '#[[:space:]]*include[[:space:]]*"(engine|journal|base)/[^"]*"' |
        grep -vE '#[[:space:]]*include[[:space:]]*<[a-z_]+>')
    if [ -n "$forbidden" ]; then
        echo "${file#"$root"/} includes outside engine/, journal/, base/ and the standard library:"
        echo "$forbidden"
        status=1
    fi
done
exit $status
