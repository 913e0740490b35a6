#!/usr/bin/env bash
# Installs everything Cauzal needs to build, test and run on Debian 12.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  cmake ninja-build g++ pkg-config \
  qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-dejavu-core fonts-liberation2 xvfb xauth poppler-utils \
  zlib1g-dev python3 python3-ezdxf python3-openpyxl locales libgdal-dev gdal-bin \
  qt6-translations-l10n qt6-qpa-plugins desktop-file-utils dpkg-dev file >/dev/null
# Comma-decimal locales for the tests of numbers typed by the user.
for regional in es_CL.UTF-8 es_ES.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qi "^${regional%.UTF-8}.utf8$"; then
    $SUDO sed -i "s/^# *\(${regional} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${regional} UTF-8" /etc/locale.gen || echo "${regional} UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  fi
done
