#!/bin/sh
# `cmake --install` into a folder of its own, then what a desktop and man-db check of what
# was installed: the programs, the desktop entry, the icons, the metainfo with the build's
# version, the man pages, the documentation.
# Usage: check-install.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/usr" >/dev/null
usr=$tmp/usr
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

for file in bin/Belvo bin/belvo-rec share/applications/belvo.desktop \
    share/icons/hicolor/scalable/apps/belvo.svg share/metainfo/org.belvo.belvo.metainfo.xml \
    share/man/man1/belvo-rec.1.gz share/man/man1/Belvo.1.gz \
    share/doc/belvo/README.md share/doc/belvo/copyright share/doc/belvo/changelog.gz; do
    [ -f "$usr/$file" ] || fail "$file was not installed"
done
for size in 16 22 24 32 48 64 128 256 512; do
    png=$usr/share/icons/hicolor/${size}x$size/apps/belvo.png
    [ "$(identify -format '%wx%h' "$png" 2>&1)" = "${size}x$size" ] || fail "$png is not ${size}x$size"
done

desktop-file-validate "$usr/share/applications/belvo.desktop" || fail "desktop-file-validate"
grep -q '^Keywords\[tr\]=' "$usr/share/applications/belvo.desktop" || fail "no Turkish keywords"
appstreamcli validate --no-net "$usr/share/metainfo/org.belvo.belvo.metainfo.xml" ||
    fail "appstreamcli validate"
# The metainfo together with the desktop entry and the icons it names.
appstreamcli validate-tree --no-net "$tmp" || fail "appstreamcli validate-tree"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/org.belvo.belvo.metainfo.xml" ||
    fail "the metainfo does not carry version $version"
"$usr/bin/belvo-rec" --version | grep -q "version $version" || fail "belvo-rec --version is not $version"

for page in belvo-rec Belvo; do
    # man --warnings prints groff's complaints on the standard error.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings $page.1: $warnings"
    lexgrog "$usr/share/man/man1/$page.1.gz" | grep -q ": \"$page - " || fail "lexgrog $page.1"
done
# Every command and option of belvo-rec's help is in its man page.
page_text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$usr/share/man/man1/belvo-rec.1.gz" 2>/dev/null)
for word in dump compile check play record --speed --repeat --wait --backend --help --version \
    BELVO_BACKEND BELVO_INPUT_DEVICES XKB_DEFAULT_LAYOUT "EXIT STATUS" EXAMPLES; do
    printf '%s' "$page_text" | grep -q -e "$word" || fail "belvo-rec.1 does not mention $word"
done
for word in $("$usr/bin/belvo-rec" --help | grep -o -e '--[a-z]*' | sort -u); do
    printf '%s' "$page_text" | grep -q -e "$word" || fail "belvo-rec.1 does not mention $word"
done
exit $status
