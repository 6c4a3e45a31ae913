#!/bin/sh
# The Windows packages as a user meets them, under Wine: the portable zip unpacked and its
# belvo-rec.exe run; the installer run silently into a folder of the test's own, the installed
# program run on a recording, Belvo.exe in the Start menu, then the silent uninstaller, which
# leaves nothing behind.
# Usage: windows_packages_test.sh WITH_WINE PREFIX OBJDUMP ZIP INSTALLER SAMPLE.rec SAMPLE.txt
set -eu

with_wine=$1 prefix=$2 objdump=$3 zip=$4 installer=$5 sample_rec=$6 sample_txt=$7
wine() { "$with_wine" "$prefix" "$@" </dev/null; }
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Inside the prefix's drive C:, so that the Windows programs reach it by a Windows name.
mkdir -p "$prefix/drive_c"
work=$(mktemp -d "$prefix/drive_c/belvo-packages.XXXXXX")
trap 'rm -rf "$work"' EXIT
windows_work="C:\\$(basename "$work")"
cp "$sample_rec" "$work/sample.rec"

expect_version() { # what --version printed
    case "$1" in
    "belvo-rec (Belvo s"*"), version "*) ;;
    *) fail "unexpected --version output: $1" ;;
    esac
}

echo "The portable zip"
(cd "$work" && cmake -E tar xf "$zip")
portable="$work/$(basename "$zip" .zip)/belvo-rec.exe"
[ -f "$(dirname "$portable")/README.md" ] || fail "the zip holds no README.md"
for program in Belvo.exe belvo-rec.exe; do
    unpacked="$(dirname "$portable")/$program"
    [ -f "$unpacked" ] || fail "the zip holds no $(basename "$zip" .zip)/$program"
    # Stripped, and static: none of the compiler's runtime DLLs needs shipping beside it.
    ! "$objdump" -h "$unpacked" | grep -q '\.debug_' || fail "the zip's $program is not stripped"
    ! "$objdump" -p "$unpacked" | grep -Eiq 'DLL Name: lib(stdc\+\+|gcc|winpthread)' ||
        fail "the zip's $program needs a runtime DLL"
done
"$objdump" -p "$(dirname "$portable")/Belvo.exe" | grep -q 'Subsystem.*Windows GUI' ||
    fail "the zip's Belvo.exe is not a window program"
expect_version "$(wine "$portable" --version)"

printf "%s\n" "The installer, silently into $windows_work\\Belvo"
wine "$installer" /S "/D=$windows_work\\Belvo" || fail "the installer failed ($?)"
installed="$work/Belvo"
for file in Belvo.exe belvo-rec.exe README.md uninstall.exe; do
    [ -f "$installed/$file" ] || fail "the installer put no $file into $windows_work\\Belvo"
done
# Windows' list of installed programs names the uninstaller.
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Belvo'
wine reg query "$uninstall_key" /v UninstallString | tr -d '\r' |
    grep -qF "\"$windows_work\\Belvo\\uninstall.exe\"" ||
    fail "the installer registered no uninstaller for $windows_work\\Belvo"
# Every user's Start menu starts the window program.
shortcut=$(find "$prefix/drive_c" -path '*/Start Menu/Programs/Belvo/Belvo.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "the installer put no Belvo entry into the Start menu"
grep -aq 'Belvo\.exe' "$shortcut" || fail "the Start menu's Belvo entry does not start Belvo.exe"
expect_version "$(wine "$installed/belvo-rec.exe" --version)"
wine "$installed/belvo-rec.exe" dump "$windows_work\\sample.rec" >"$work/dump.txt" ||
    fail "the installed belvo-rec.exe could not dump a recording"
cmp "$work/dump.txt" "$sample_txt" || fail "the installed belvo-rec.exe dumps another text"

echo "The silent uninstaller"
wine "$installed/uninstall.exe" /S || fail "the uninstaller failed ($?)"
# The uninstaller runs a copy of itself from the temporary folder and returns at once: the
# files go when that copy is done.
waited=0
while [ -e "$installed" ] && [ $waited -lt 120 ]; do
    sleep 1
    waited=$((waited + 1))
done
[ -e "$installed" ] && fail "the uninstaller left $(ls -A "$installed" | tr '\n' ' ')in the folder"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstaller left its registry key"
[ -e "$(dirname "$shortcut")" ] && fail "the uninstaller left the Start menu's Belvo folder"
echo "All packages installed, ran and went"
