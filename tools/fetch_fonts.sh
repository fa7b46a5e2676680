#!/bin/sh
# Copies the game's four fonts into assets/fonts/ from the npm package of the
# Montserrat family (SIL Open Font License 1.1). The game asks for them under
# the names GothamBold/Medium/Book/Light; the files are Montserrat Bold, Medium,
# Regular and Light, unchanged. Checksums pin the exact files we ship.
set -eu

PACKAGE=@expo-google-fonts/montserrat@0.4.2
REPO_DIR=$(cd "$(dirname "$0")/.." && pwd)
OUT_DIR=$REPO_DIR/assets/fonts
WORK_DIR=$(mktemp -d)
trap 'rm -rf "$WORK_DIR"' EXIT

cd "$WORK_DIR"
npm pack --silent "$PACKAGE" >/dev/null
tar xzf ./*.tgz

copy_font() {
    source=$1 target=$2 sum=$3
    echo "$sum  package/$source" | sha256sum -c --quiet
    cp "package/$source" "$OUT_DIR/$target"
}

mkdir -p "$OUT_DIR"
copy_font 700Bold/Montserrat_700Bold.ttf GothamBold.ttf 7fa93d7daa5c2f881a6727229c211782de6b76008fbd6346b3d7664e8fc83f43
copy_font 500Medium/Montserrat_500Medium.ttf GothamMedium.ttf cd161cba3a3cdcf68ad721920fcd164c87e7b7cc9e6bad510278c3fa378d91d2
copy_font 400Regular/Montserrat_400Regular.ttf GothamBook.ttf ef9cf99f0175bef530b88934bd904fcf56f773cec6fd4dfb8ccaf7ce2bbd395e
copy_font 300Light/Montserrat_300Light.ttf GothamLight.ttf 963d772c9c44b3c401b257d693ad26006fc7bd54215957d51356b40e36353f84
cp package/LICENSE_FONT "$OUT_DIR/LICENSE-OFL.txt"
echo "fonts copied to $OUT_DIR"
