#!/usr/bin/env bash
# Builds the Debian package from a clean clone of the committed tree
# (dpkg-buildpackage -us -uc -b, its tests included) and checks it with
# lintian, which may report no error and no warning. The package lands in
# build-package/, with lintian's report beside it.
#   scripts/package.sh            build, run the package's tests, lintian
#   scripts/package.sh --nocheck  the same without the package's tests (the
#                                 project's own test command runs them all)
set -euo pipefail
cd "$(dirname "$0")/.."
profile=()
case ${1:-} in
  "") ;;
  --nocheck) profile=(nocheck) ;;
  *) echo "usage: $0 [--nocheck]" >&2; exit 2 ;;
esac

# What building and checking a package takes, then what this package's
# build needs (debian/control, for the profile chosen).
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
tools=(debhelper lintian dpkg-dev fakeroot)
missing=()
for package in "${tools[@]}"; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)" = installed ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ] || ! dpkg-checkbuilddeps ${profile:+-P"${profile[*]}"} debian/control 2>/dev/null; then
  "${as_root[@]}" apt-get update -qq
  [ ${#missing[@]} -eq 0 ] ||
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get build-dep -y -qq --no-install-recommends \
    ${profile:+-P "${profile[*]}"} ./
fi

# The package's version is the program's.
version=$(sed -n "s/^  version: '\(.*\)',$/\1/p" meson.build)
changelog=$(dpkg-parsechangelog -S Version)
if [ "$version" != "$changelog" ]; then
  echo "package.sh: debian/changelog says $changelog, meson.build $version" >&2
  exit 1
fi

out=$PWD/build-package
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q . "$work/kicklex"
(
  cd "$work/kicklex"
  DEB_BUILD_OPTIONS="${profile[*]:-} parallel=2" dpkg-buildpackage -us -uc -b ${profile:+-P"${profile[*]}"}
) >"$out/build.log" 2>&1 || {
  tail -n 60 "$out/build.log"
  echo "package.sh: the package did not build (all of it in $out/build.log)" >&2
  exit 1
}
cp "$work"/*_"$version"_*.deb "$work"/kicklex_"$version"_*.changes "$work"/kicklex_"$version"_*.buildinfo "$out"/
deb=$(ls "$out"/kicklex_"$version"_*.deb)
status=0
# (lintian's own remark on running as root is no finding.)
lintian --fail-on error,warning --display-info "$out"/kicklex_"$version"_*.changes 2>&1 |
  grep -v '^running with root privileges is not recommended!$' >"$out/lintian.txt" || true
lintian --fail-on error,warning "$out"/kicklex_"$version"_*.changes >/dev/null 2>&1 || status=$?
echo "lintian:"
if [ -s "$out/lintian.txt" ]; then sed 's/^/  /' "$out/lintian.txt"; else echo "  (nothing to report)"; fi
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB; installed $(dpkg-deb -f "$deb" Installed-Size) KiB)"
exit "$status"
