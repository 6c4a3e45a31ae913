#!/bin/sh
# Dependencies point one way: each folder includes only the layers below it. Quoted includes
# name their layer from the project root; angle includes are the standard library (bare
# lower-case names), the system's headers, or Qt's (Q...), which the toolkit-free layers
# never include.
# Usage: layer_includes.sh PROJECT_ROOT
root=${1:?usage: layer_includes.sh PROJECT_ROOT}
status=0

# check FOLDER QUOTED_LAYERS ANGLE
#   QUOTED_LAYERS  the folders a quoted include may name (a regular expression)
#   ANGLE          std: the standard library only; system: anything but Qt; any
check() {
    folder=$1 layers=$2 angle=$3
    for file in "$root/$folder"/*.h "$root/$folder"/*.cpp; do
        [ -e "$file" ] || continue
        includes=$(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
        quoted=$(printf '%s\n' "$includes" | grep '"' |
            grep -vE "#[[:space:]]*include[[:space:]]*\"($layers)/[a-z0-9_]+\\.h\"")
        case $angle in
        std) bracketed=$(printf '%s\n' "$includes" | grep '<' |
            grep -vE '#[[:space:]]*include[[:space:]]*<[a-z_]+>') ;;
        system) bracketed=$(printf '%s\n' "$includes" | grep -E '<Q[A-Za-z]') ;;
        *) bracketed= ;;
        esac
        if [ -n "$quoted$bracketed" ]; then
            echo "${file#"$root"/} includes outside its layers ($layers; $angle):"
            printf '%s\n' "$quoted" "$bracketed" | grep -v '^$'
            status=1
        fi
    done
}

check engine 'engine|journal|base' std
check journal 'journal|base' std
check keys 'keys|journal' system
check system 'system|system/windows|base' system
check system/qt 'system|system/qt|base' any
check backends 'backends|backends/wayland|backends/windows|backends/x11|journal|base' system
check backends/windows 'backends|backends/windows|journal|base' system
check system/windows 'system|system/windows|base' system
check backends/wayland 'backends|backends/wayland|journal|keys|base' system
check backends/x11 'backends|backends/x11|journal|keys|base' system
check backends/sim 'backends/sim|journal|base' std
check storage 'storage|engine|journal|base' system
check storage/posix 'storage|base' system
# <windows.h> and the journal's Windows names cannot share a file: no journal, no engine.
check storage/windows 'storage|storage/windows|system/windows|base' system
check format 'format|base' std
# The window's behaviour, which every view of the window shares: no toolkit.
check window_logic 'window_logic|storage|format|engine|journal|base' std
check widgets 'widgets' any
# The native Windows controls: the window's logic below them, no Qt.
check win32_widgets 'win32_widgets|window_logic|system/windows' system
check about 'about|widgets|window_logic' any
check main_window 'main_window|main_window/number_list|window_logic|about|widgets|storage|format|engine|journal|base' any
check main_window/number_list 'main_window/number_list|window_logic|format|base' any
# The native window on Windows: a view of the window's logic; its start (main.cpp) reaches
# the desktop through backends/desktop.h alone.
check win32_window 'win32_window|win32_widgets|window_logic|storage|backends|system|system/windows|engine|journal|base' system
# The programs reach the desktop through backends/desktop.h alone; belvo-rec has no Qt.
check cli 'cli|cli/recording_tools|backends|storage|engine|journal|keys|system|base' system
# The toolkit works on files alone, as dump, compile and check do.
check cli/recording_tools 'cli|cli/recording_tools|storage|engine|journal|keys|base' system
check app 'app|backends|system|system/qt|main_window|about|window_logic|widgets|storage|format|engine|journal|base' any
exit $status
