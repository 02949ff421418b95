#!/usr/bin/env bash
# package_test.sh BUILD_DIR DEMO_GENERATOR WORK_DIR
# Builds the Debian package with CPack from BUILD_DIR, checks its contents and dependencies,
# unpacks it into WORK_DIR/root (dpkg -x: nothing is installed on the machine) and runs the
# unpacked program: --help and "analisar" on the demo database VELHO.FDB.
set -euo pipefail

BUILD=$1
DEMO=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK"
export XDG_STATE_HOME=$WORK/state

fail() {
  echo "FALHOU: $*" >&2
  exit 1
}

(cd "$BUILD" && cpack -G DEB -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1) ||
  { cat "$WORK/cpack.log" >&2; fail "cpack não gerou o pacote"; }
debs=("$WORK"/pkg/lunavia_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "esperado um só lunavia_*_amd64.deb em $WORK/pkg"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = lunavia ] || fail "nome do pacote"

# Contents: the program, its desktop entry and its icon.
dpkg-deb -c "$deb" | awk '{print $6}' >"$WORK/contents"
for file in ./usr/bin/lunavia ./usr/share/applications/lunavia.desktop \
  ./usr/share/icons/hicolor/scalable/apps/lunavia.svg; do
  grep -qxF "$file" "$WORK/contents" || fail "o pacote não tem $file"
done

# Dependencies: Debian's own packages for Qt widgets, the Firebird client and embedded
# engine, MariaDB Connector/C and Qt's translations; each one must be installed here, where
# the unpacked program is about to run.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libfbclient2 firebird3.0-server-core libmariadb3 \
  qt6-translations-l10n; do
  printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$package\b" ||
    fail "dependência ausente: $package (Depends: $depends)"
done
for package in $(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/(.*)//; s/ //g'); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    fail "a dependência $package não está instalada nesta máquina"
done

dpkg -x "$deb" "$WORK/root"
app=$WORK/root/usr/bin/lunavia
[ -x "$app" ] || fail "$app não é executável"

# The unpacked program needs nothing from the build tree.
ldd "$app" >"$WORK/ldd"
if grep -q 'not found' "$WORK/ldd"; then cat "$WORK/ldd" >&2; fail "biblioteca não encontrada"; fi
if grep -qF "$BUILD" "$WORK/ldd"; then fail "o programa usa bibliotecas da árvore de build"; fi

desktop=$WORK/root/usr/share/applications/lunavia.desktop
for line in 'Type=Application' 'Exec=lunavia' 'Icon=lunavia' 'Name=Lunavia'; do
  grep -qxF "$line" "$desktop" || fail "lunavia.desktop sem \"$line\""
done

"$app" --help >"$WORK/help.txt" || fail "lunavia --help terminou com erro"
grep -q '^Uso: lunavia' "$WORK/help.txt" || fail "ajuda inesperada: $(head -3 "$WORK/help.txt")"

"$DEMO" "$WORK/demo" >/dev/null
set +e
"$app" analisar --banco "$WORK/demo/VELHO.FDB" </dev/null >"$WORK/analisar.txt" 2>&1
status=$?
set -e
[ $status -eq 0 ] || { cat "$WORK/analisar.txt" >&2; fail "lunavia analisar saiu com $status"; }
# The demo's old branch database has 8 customers without a document and 6 with a repeated one.
for line in '  Clientes sem CPF:                 8' '  Clientes com CPF repetido:        6' \
  '  Banco com carga inicial efetuada: Não'; do
  grep -qxF "$line" "$WORK/analisar.txt" ||
    { cat "$WORK/analisar.txt" >&2; fail "falta a linha \"$line\""; }
done
echo "Pacote $(basename "$deb") instalado em $WORK/root e executado."
