#!/usr/bin/env bash
# quenlo installed as a user installs it: `cmake --install` into a scratch
# prefix puts bin/quenlo and share/man/man1/quenlo.1 there, the page reads
# with man -l without warnings, and the Debian package that CPack makes holds
# the same two files, declares dependencies that this machine satisfies, and
# runs from a scratch root it is unpacked into.
# Usage: install-test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install-test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
[ -x "$scratch/prefix/bin/quenlo" ] || fail "no bin/quenlo under the prefix"
[ -f "$scratch/prefix/share/man/man1/quenlo.1" ] || fail "no share/man/man1/quenlo.1 under the prefix"
[ "$("$scratch/prefix/bin/quenlo" --version)" = "quenlo $version" ] || fail "the installed quenlo --version"
page=$(MANWIDTH=80 man --warnings -l "$scratch/prefix/share/man/man1/quenlo.1" 2>"$scratch/man-warnings" | tr -s " ")
[ ! -s "$scratch/man-warnings" ] || fail "man warns: $(cat "$scratch/man-warnings")"
for word in "quenlo split" "quenlo restore" "quenlo verify" "quenlo info" "quenlo compress" "quenlo expand" \
            "EXIT STATUS" "EXAMPLES" "--load" "--quiet" "--output" "--pieces" "--size" "--version"; do
    grep -qF -- "$word" <<<"$page" || fail "the man page lacks $word"
done

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/quenlo_"$version"_*.deb)
contents=$(dpkg-deb --contents "$deb")
grep -q ' \./usr/bin/quenlo$' <<<"$contents" || fail "the package lacks /usr/bin/quenlo: $contents"
grep -q ' \./usr/share/man/man1/quenlo\.1' <<<"$contents" || fail "the package lacks the man page: $contents"
depends=$(dpkg-deb --field "$deb" Depends)
grep -q 'libc6' <<<"$depends" || fail "Depends does not name libc6: $depends"
grep -q 'libstdc++6' <<<"$depends" || fail "Depends does not name libstdc++6: $depends"
# Every dependency is a package this machine has, in a version it satisfies.
IFS=',' read -ra wanted <<<"$depends"
for one in "${wanted[@]}"; do
    name=$(sed -E 's/^ *([^ (]+).*/\1/' <<<"$one")
    installed=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || fail "$name is not installed here"
    if [[ $one =~ \(([<>=]+)\ ([^\)]+)\) ]]; then
        op=${BASH_REMATCH[1]}
        case $op in '>=') op=ge ;; '<=') op=le ;; '>>') op=gt ;; '<<') op=lt ;; '=') op=eq ;; esac
        dpkg --compare-versions "$installed" "$op" "${BASH_REMATCH[2]}" || fail "$one: $installed here"
    fi
done
dpkg -x "$deb" "$scratch/root"
[ "$("$scratch/root/usr/bin/quenlo" --version)" = "quenlo $version" ] || fail "the unpacked quenlo --version"
echo "install-test: prefix, man page and $(basename "$deb") ($depends) are sound"
