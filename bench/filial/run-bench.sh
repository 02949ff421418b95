#!/usr/bin/env bash
# Branch database merge ("[Filial] Acertar bancos") against isql-fb replaying its writes.
#
#   bench/filial/run-bench.sh [--escala E] [--fator-novo F] [--analises sim|nao]
#                             [--modos "desligadas ligadas"] [--pasta PASTA] [--programa PROGRAMA]
#
# 1. lunavia-bench-filial gerar: NOVO.FDB and VELHO.FDB in PASTA (E = 1, the default: 20,000
#    customers, 5,000 products with lots and barcodes, 20,000 open receivables with settlements;
#    NOVO holds F times (3 by default) as many customers and products, half of VELHO's among
#    them; neither database has natural-key or foreign-key indexes). Kept as *-gerado.FDB.
# 2. For forced writes off, then on (gfix -write async/sync on every copy): fresh copies of the
#    generated pair, NOVO also copied to NOVO-antes.FDB; lunavia-bench-filial acertar runs the
#    whole merge (one transaction over both databases, committed at the end), every question
#    answered Yes, under /usr/bin/time -v, and writes every row-changing statement sent to NOVO
#    into acerto-novo.sql; isql-fb then runs that script (one transaction, COMMIT at the end) on
#    NOVO-antes.FDB under /usr/bin/time -v, and the row counts of both copies are compared.
#    --modos chooses the settings measured (both by default).
#    With --analises nao the analyses of the checks before the merge count nothing (their
#    repeated-document count is quadratic without an index on the document column).
# 3. Prints, for both settings side by side: the merge's time against isql-fb's, the time per
#    old record and the peak memory of each.
#
# PROGRAMA defaults to build/bench/filial/lunavia-bench-filial; PASTA to
# $LUNAVIA_BENCH_DIR or a folder under the system's temporary folder. The databases, the
# scripts, the reports of included registrations and the logs stay in PASTA.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
ESCALA=1
FATOR=3
ANALISES=sim
MODOS="desligadas ligadas"
PASTA=${LUNAVIA_BENCH_DIR:-${TMPDIR:-/tmp}/lunavia-bench-filial}
PROGRAMA=$ROOT/build/bench/filial/lunavia-bench-filial
while [ $# -gt 0 ]; do
  case $1 in
    --escala) ESCALA=$2; shift 2 ;;
    --fator-novo) FATOR=$2; shift 2 ;;
    --analises) ANALISES=$2; shift 2 ;;
    --modos) MODOS=$2; shift 2 ;;
    --pasta) PASTA=$2; shift 2 ;;
    --programa) PROGRAMA=$2; shift 2 ;;
    *) echo "uso: $0 [--escala E] [--fator-novo F] [--analises sim|nao] [--modos M]" \
         "[--pasta PASTA] [--programa PROGRAMA]" >&2
       exit 2 ;;
  esac
done

[ -x "$PROGRAMA" ] || { echo "programa não encontrado: $PROGRAMA" >&2; exit 2; }
command -v isql-fb >/dev/null || { echo "isql-fb não encontrado (firebird3.0-utils)" >&2; exit 2; }
command -v gfix >/dev/null || { echo "gfix não encontrado (firebird3.0-utils)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time não encontrado (pacote time)" >&2; exit 2; }

mkdir -p "$PASTA"
PASTA=$(cd "$PASTA" && pwd)
rm -f "$PASTA"/*.FDB "$PASTA"/acerto-novo*.sql "$PASTA"/cadastros-incluidos.txt

# Seconds and peak resident memory (MiB) from a /usr/bin/time -v log.
segundos() {
  awk -F': ' '/Elapsed \(wall clock\)/ {
    n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f", s }' "$1"
}
memoria() { awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$1"; }

ISQL=(isql-fb -b -q -ch WIN1252 -user SYSDBA -password violetbox)
# Row counts of the tables the merge writes.
contar() {
  local consulta="" t
  for t in CIDADES ROTAS USUARIOS CONVENIOS CLIENTES PROFISSIONAIS FORNECEDORES GRUPOS SUBGRUPOS \
      ALIQUOTAS REFERENCIAS FARCLASSES PRODUTOS LOTESVALIDADES PRODUTOSEAN BLOQUETOSCOBRANCA \
      CRDUPLICATAS CRDUPLICATASBAIXADO CRCHEQUES CONTASAPAGAR CONTASAPAGARBAIXADO VALECOMPRAS \
      CUPOMDESCONTO FARMEDICOS FARINVENTARIOS FARSNGPC FARSNGPCITENS; do
    consulta+="select '$t', count(*) from $t;"$'\n'
  done
  echo "$consulta" | "${ISQL[@]}" "$1" | awk 'NF == 2 && $2 ~ /^[0-9]+$/'
}

"$PROGRAMA" gerar --pasta "$PASTA" --escala "$ESCALA" --fator-novo "$FATOR"
mv "$PASTA/NOVO.FDB" "$PASTA/NOVO-gerado.FDB"
mv "$PASTA/VELHO.FDB" "$PASTA/VELHO-gerado.FDB"

declare -A RESULTADO
for MODO in $MODOS; do
  [ "$MODO" = ligadas ] && ESCRITA=sync || ESCRITA=async
  echo
  echo "=== Gravações forçadas $MODO ==="
  cp "$PASTA/NOVO-gerado.FDB" "$PASTA/NOVO.FDB"
  cp "$PASTA/VELHO-gerado.FDB" "$PASTA/VELHO.FDB"
  cp "$PASTA/NOVO-gerado.FDB" "$PASTA/NOVO-antes.FDB"
  for f in NOVO VELHO NOVO-antes; do gfix -user SYSDBA -write "$ESCRITA" "$PASTA/$f.FDB"; done
  rm -f "$PASTA/cadastros-incluidos.txt"

  /usr/bin/time -v -o "$PASTA/time-acerto-$MODO.txt" "$PROGRAMA" acertar --pasta "$PASTA" \
    --script "$PASTA/acerto-novo-$MODO.sql" --analises "$ANALISES"
  cp "$PASTA/acerto-resumo.txt" "$PASTA/acerto-resumo-$MODO.txt"

  echo "isql-fb: $(grep -c '' "$PASTA/acerto-novo-$MODO.sql") linhas de script em NOVO-antes.FDB..."
  if ! /usr/bin/time -v -o "$PASTA/time-isql-$MODO.txt" "${ISQL[@]}" \
      -i "$PASTA/acerto-novo-$MODO.sql" "$PASTA/NOVO-antes.FDB" > "$PASTA/isql-$MODO.log" 2>&1; then
    echo "isql-fb falhou; veja $PASTA/isql-$MODO.log" >&2
    exit 1
  fi
  if ! diff <(contar "$PASTA/NOVO.FDB") <(contar "$PASTA/NOVO-antes.FDB") \
      > "$PASTA/diferencas-$MODO.txt"; then
    echo "AVISO: as contagens de NOVO depois do acerto e depois do isql-fb diferem:" >&2
    cat "$PASTA/diferencas-$MODO.txt" >&2
  fi
  RESULTADO[$MODO,acerto]=$(sed -n 's/^segundos=//p' "$PASTA/acerto-resumo-$MODO.txt")
  RESULTADO[$MODO,verificacao]=$(sed -n 's/^segundos_verificacao=//p' "$PASTA/acerto-resumo-$MODO.txt")
  RESULTADO[$MODO,registros]=$(sed -n 's/^registros_velho=//p' "$PASTA/acerto-resumo-$MODO.txt")
  RESULTADO[$MODO,comandos]=$(sed -n 's/^comandos=//p' "$PASTA/acerto-resumo-$MODO.txt")
  RESULTADO[$MODO,processo]=$(segundos "$PASTA/time-acerto-$MODO.txt")
  RESULTADO[$MODO,mib]=$(memoria "$PASTA/time-acerto-$MODO.txt")
  RESULTADO[$MODO,isql]=$(segundos "$PASTA/time-isql-$MODO.txt")
  RESULTADO[$MODO,isqlmib]=$(memoria "$PASTA/time-isql-$MODO.txt")
done

echo
echo "Escala $ESCALA, NOVO ${FATOR}x os cadastros do VELHO ($(sed -n 's/^registros_velho=//p' "$PASTA/acerto-resumo.txt") linhas no VELHO)"
printf '%-20s %9s %9s %9s %7s %10s %9s %9s %9s\n' "Gravações forçadas" "acerto s" \
  "análises" "isql-fb s" "razão" "µs/linha" "pico MiB" "isql MiB" "gravações"
for MODO in $MODOS; do
  awk -v m="$MODO" -v a="${RESULTADO[$MODO,acerto]}" -v v="${RESULTADO[$MODO,verificacao]}" \
      -v i="${RESULTADO[$MODO,isql]}" -v r="${RESULTADO[$MODO,registros]}" \
      -v mib="${RESULTADO[$MODO,mib]}" -v imib="${RESULTADO[$MODO,isqlmib]}" \
      -v c="${RESULTADO[$MODO,comandos]}" 'BEGIN {
    printf "%-20s %9.2f %9.2f %9.2f %6.2fx %10.1f %9s %9s %9s\n", m, a, v, i, (i > 0 ? a / i : 0),
      (r > 0 ? a * 1e6 / r : 0), mib, imib, c }'
done
echo "acerto s: o acerto inteiro, análises de antes incluídas; razão = acerto / isql-fb;"
echo "µs/linha: tempo do acerto por linha do VELHO nas tabelas que ele lê."
