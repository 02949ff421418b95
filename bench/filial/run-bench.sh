#!/usr/bin/env bash
# Branch database merge ("[Filial] Acertar bancos") against isql-fb replaying its writes.
#
#   bench/filial/run-bench.sh [--escala E] [--pasta PASTA] [--programa PROGRAMA]
#
# 1. lunavia-bench-filial gerar: NOVO.FDB and VELHO.FDB in PASTA (E = 1, the default: 20,000
#    customers, 5,000 products with lots and barcodes, 20,000 open receivables with settlements;
#    E = 0.1 for a quick run). NOVO is copied to NOVO-antes.FDB before the merge.
# 2. lunavia-bench-filial acertar: the whole merge, every question answered Yes, under
#    /usr/bin/time -v; prints the wall time of each step, rows written per second and the peak
#    memory, and writes every row-changing statement sent to NOVO into acerto-novo.sql.
# 3. isql-fb runs acerto-novo.sql (one transaction, COMMIT at the end) on NOVO-antes.FDB under
#    /usr/bin/time -v; the row counts of both copies of NOVO are then compared.
# 4. Prints the merge's total time against isql-fb's, and the peak memory of each.
#
# PROGRAMA defaults to build/bench/filial/lunavia-bench-filial; PASTA to
# $LUNAVIA_BENCH_DIR or a folder under the system's temporary folder. The databases, the script,
# the report of included registrations and the logs stay in PASTA.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
ESCALA=1
PASTA=${LUNAVIA_BENCH_DIR:-${TMPDIR:-/tmp}/lunavia-bench-filial}
PROGRAMA=$ROOT/build/bench/filial/lunavia-bench-filial
while [ $# -gt 0 ]; do
  case $1 in
    --escala) ESCALA=$2; shift 2 ;;
    --pasta) PASTA=$2; shift 2 ;;
    --programa) PROGRAMA=$2; shift 2 ;;
    *) echo "uso: $0 [--escala E] [--pasta PASTA] [--programa PROGRAMA]" >&2; exit 2 ;;
  esac
done

[ -x "$PROGRAMA" ] || { echo "programa não encontrado: $PROGRAMA" >&2; exit 2; }
command -v isql-fb >/dev/null || { echo "isql-fb não encontrado (firebird3.0-utils)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time não encontrado (pacote time)" >&2; exit 2; }

mkdir -p "$PASTA"
PASTA=$(cd "$PASTA" && pwd)
rm -f "$PASTA"/*.FDB "$PASTA"/acerto-novo.sql "$PASTA"/cadastros-incluidos.txt

# Seconds and peak resident memory (MiB) from a /usr/bin/time -v log.
segundos() {
  awk -F': ' '/Elapsed \(wall clock\)/ {
    n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f", s }' "$1"
}
memoria() { awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$1"; }

"$PROGRAMA" gerar --pasta "$PASTA" --escala "$ESCALA"
cp "$PASTA/NOVO.FDB" "$PASTA/NOVO-antes.FDB"
echo

/usr/bin/time -v -o "$PASTA/time-acerto.txt" "$PROGRAMA" acertar --pasta "$PASTA" \
  --script "$PASTA/acerto-novo.sql"
echo

echo "isql-fb: $(grep -c '' "$PASTA/acerto-novo.sql") linhas de script em NOVO-antes.FDB..."
ISQL=(isql-fb -b -q -ch WIN1252 -user SYSDBA -password violetbox)
if ! /usr/bin/time -v -o "$PASTA/time-isql.txt" "${ISQL[@]}" -i "$PASTA/acerto-novo.sql" \
    "$PASTA/NOVO-antes.FDB" > "$PASTA/isql.log" 2>&1; then
  echo "isql-fb falhou; veja $PASTA/isql.log" >&2
  exit 1
fi

# Both copies of NOVO must now hold the same rows.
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
if ! diff <(contar "$PASTA/NOVO.FDB") <(contar "$PASTA/NOVO-antes.FDB") > "$PASTA/diferencas.txt"; then
  echo "AVISO: as contagens de NOVO depois do acerto e depois do isql-fb diferem:" >&2
  cat "$PASTA/diferencas.txt" >&2
fi

ACERTO_S=$(sed -n 's/^segundos=//p' "$PASTA/acerto-resumo.txt")
ACERTO_PROC_S=$(segundos "$PASTA/time-acerto.txt")
ACERTO_MIB=$(memoria "$PASTA/time-acerto.txt")
ISQL_S=$(segundos "$PASTA/time-isql.txt")
ISQL_MIB=$(memoria "$PASTA/time-isql.txt")
COMANDOS=$(sed -n 's/^comandos=//p' "$PASTA/acerto-resumo.txt")
echo
printf '%-40s %10s %12s\n' "" "parede s" "pico MiB"
printf '%-40s %10.2f %12s\n' "Acerto completo (AcertarBancos)" "$ACERTO_S" "$ACERTO_MIB"
printf '%-40s %10.2f %12s\n' "Processo do acerto (abrir, acertar, sair)" "$ACERTO_PROC_S" ""
printf '%-40s %10.2f %12s\n' "isql-fb com as $COMANDOS gravações" "$ISQL_S" "$ISQL_MIB"
awk -v a="$ACERTO_S" -v i="$ISQL_S" 'BEGIN { if (i > 0) printf "Acerto / isql-fb: %.1fx\n", a / i }'
