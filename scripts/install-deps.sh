#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when they are all there.
#   install-deps.sh           what playing needs: compiler, CMake, libraries, media tools
#   install-deps.sh --tests   that and the test toolchain (GoogleTest, Google
#                             Benchmark, clang and its sanitizer runtime)
#   add --list to print the packages instead of installing them
set -euo pipefail
play=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libpng-dev zlib1g-dev libpugixml-dev nlohmann-json3-dev
  python3 python3-cairo espeak-ng sox lame
)
tests=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
)
packages=("${play[@]}")
list=0
for arg in "$@"; do
  case "$arg" in
    --tests) packages+=("${tests[@]}") ;;
    --list) list=1 ;;
    *) echo "install-deps.sh: unknown argument \"$arg\" (--tests, --list)" >&2; exit 2 ;;
  esac
done
if [ $list -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
