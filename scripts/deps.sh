#!/usr/bin/env bash
# Installs the Debian packages the programs build and run with (Qt's own Russian translations
# for its dialogs, the C library's for the system's reasons in error boxes, the fonts), and
# the Russian locale the programs are made for (numbers with a decimal comma). With "test", also what only the tests need: Xvfb, xdotool and X11's
# headers for the real-window tests; clang with its sanitizer and libFuzzer runtimes, and
# llvm's symbolizer, for the sanitizer build and the fuzz targets.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
pkgs=(cmake g++ ninja-build qt6-base-dev qt6-translations-l10n libqcustomplot-dev libgl-dev
      fonts-dejavu-core fonts-liberation2 locales libc-l10n)
lean=()
if [ "${1:-}" = "test" ]; then
    pkgs+=(libx11-dev xvfb xauth xdotool x11-utils)
    # Without their recommended packages: clang's bring llvm's development files (270 MB).
    lean+=(clang libclang-rt-14-dev llvm)
fi
updated=""
# install_missing [apt-get option...] -- package...: installs the packages not yet installed.
install_missing() {
    local options=()
    while [ "$1" != "--" ]; do options+=("$1"); shift; done
    shift
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    export DEBIAN_FRONTEND=noninteractive
    if [ -z "$updated" ]; then
        $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
        updated=1
    fi
    $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${options[@]}" "${missing[@]}"
}
install_missing -- "${pkgs[@]}"
[ ${#lean[@]} -eq 0 ] || install_missing --no-install-recommends -- "${lean[@]}"
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
    if grep -q 'ru_RU.UTF-8 UTF-8' /etc/locale.gen; then
        $sudo sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
    else
        echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    fi
    $sudo locale-gen >/dev/null
fi
