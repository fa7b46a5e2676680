#!/usr/bin/env bash
# Installs those of the named Debian packages that are not installed yet, from the machine's own package
# sources (refreshed first when anything is missing), without recommended extras. The other install
# scripts call it with their lists.
#
#   tools/install-packages.sh PACKAGE...
set -euo pipefail

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi

missing=()
for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    # Other engineers' or CI's installs may hold the package lock for a while.
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y \
        --no-install-recommends "${missing[@]}"
fi
