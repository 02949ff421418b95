#!/usr/bin/env bash
# Data access benchmark against isql-fb on one generated Firebird table of 200,000 rows and 20
# mixed columns:
#   (a) load the whole table: our TLibDataSet against "select * from BIG" in isql-fb to /dev/null
#   (b) write 100,000 rows: our Execute Block batcher (30 per block) against isql-fb running the
#       same blocks with a COMMIT after each
# Each side runs three times; the best time counts. Prints the ratios ours/isql and the load's
# memory against the raw size of the data.
#
# Usage: bench/data-access.sh [build folder]   (default: build; the benchmark program is built
# there when missing)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
BIN=$BUILD/bench/lunavia_bench_data_access
if [ ! -x "$BIN" ]; then
  cmake --build "$BUILD" --target lunavia_bench_data_access --parallel 2
fi
ROWS=200000
INSERTS=100000
RUNS=3

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DB=$WORK/bench.fdb
ISQL=(isql-fb -q -ch WIN1252 -user SYSDBA)

COLUMNS="(ID integer not null primary key, CODIGO bigint, QTD smallint, NOME varchar(60),
  DESCRICAO varchar(120), SIGLA char(3), PRECO numeric(15,2), CUSTO numeric(18,4),
  PESO double precision, FATOR float, DATA date, HORA time, CRIADO timestamp, ATIVO char(1),
  OBS varchar(200), CIDADE varchar(40), UF char(2), ESTOQUE integer, DESCONTO numeric(15,2),
  ALTERADO timestamp)"

echo "Gerando $ROWS linhas em $DB ..."
"${ISQL[@]}" >/dev/null <<SQL
create database '$DB' page_size 8192 default character set WIN1252;
create table BIG $COLUMNS;
create table BIG2 $COLUMNS;
commit;
set term ^;
execute block as
  declare i integer = 1;
begin
  while (i <= $ROWS) do
  begin
    insert into BIG values (:i, :i * 7919, mod(:i, 30000), 'Produto ' || :i,
      'Descricao do item numero ' || :i || ' com um texto um pouco mais longo',
      'UN', mod(:i, 100000) + 0.25, mod(:i, 1000) + 0.125, :i * 0.5, mod(:i, 100) * 0.25,
      dateadd(mod(:i, 1000) day to date '2023-03-15'), time '12:00:00',
      dateadd(mod(:i, 100000) second to timestamp '2023-03-15 06:00:00'),
      iif(mod(:i, 2) = 1, 'S', 'N'), iif(mod(:i, 3) = 0, 'obs ' || :i, null),
      'Recife', 'PE', mod(:i, 500), 1.5,
      dateadd(mod(:i, 5000) minute to timestamp '2024-01-01 00:00:00'));
    i = i + 1;
  end
end^
set term ;^
commit;
SQL
echo "select * from BIG;" > "$WORK/select.sql"
"$BIN" script "$INSERTS" "$WORK/insert.sql"

best() { printf '%s\n' "$@" | sort -g | head -1; }
value() { sed -n "s/^$1=//p" "$2"; }

reset_big2() {
  "${ISQL[@]}" "$DB" >/dev/null <<SQL
drop table BIG2;
commit;
create table BIG2 $COLUMNS;
commit;
SQL
}

# Runs a command with its standard output in $2 and leaves "wall cpu" seconds in TIMES.
measure() {
  local out=$1
  shift
  /usr/bin/time -f "%e %U %S" -o "$WORK/time.txt" "$@" > "$out"
  TIMES=$(awk '{ printf "%.2f %.2f", $1, $2 + $3 }' "$WORK/time.txt")
}

count_big2() { "${ISQL[@]}" "$DB" <<< "select count(*) from BIG2;" | tr -dc '0-9'; }

lw_o=(); lc_o=(); lw_i=(); lc_i=(); iw_o=(); ic_o=(); iw_i=(); ic_i=(); is_o=()
for run in $(seq 1 $RUNS); do
  measure "$WORK/load.txt" "$BIN" load "$DB"; read -r w c <<< "$TIMES"; lw_o+=("$w"); lc_o+=("$c")
  measure /dev/null "${ISQL[@]}" "$DB" -i "$WORK/select.sql"; read -r w c <<< "$TIMES"
  lw_i+=("$w"); lc_i+=("$c")

  reset_big2
  measure "$WORK/insert.txt" "$BIN" insert "$DB" "$INSERTS"; read -r w c <<< "$TIMES"
  iw_o+=("$w"); ic_o+=("$c"); is_o+=("$(value insert_seconds "$WORK/insert.txt")")
  [ "$(count_big2)" = "$INSERTS" ]
  reset_big2
  measure /dev/null "${ISQL[@]}" "$DB" -i "$WORK/insert.sql"; read -r w c <<< "$TIMES"
  iw_i+=("$w"); ic_i+=("$c")
  [ "$(count_big2)" = "$INSERTS" ]
done

ratio() { awk -v o="$1" -v i="$2" 'BEGIN { printf "%.2fx", o / i }'; }
raw=$(value raw_bytes "$WORK/load.txt")
store=$(value store_bytes "$WORK/load.txt")
peak=$(value peak_rss_kb "$WORK/load.txt")
before=$(value rss_before_kb "$WORK/load.txt")

echo
echo "Carga de $(value rows "$WORK/load.txt") linhas x $(value columns "$WORK/load.txt") colunas (melhor de $RUNS)"
echo "  tempo real: nossa $(best "${lw_o[@]}")s, isql-fb $(best "${lw_i[@]}")s," \
  "razão $(ratio "$(best "${lw_o[@]}")" "$(best "${lw_i[@]}")") (meta <= 1.0x)"
echo "  CPU:        nossa $(best "${lc_o[@]}")s, isql-fb $(best "${lc_i[@]}")s," \
  "razão $(ratio "$(best "${lc_o[@]}")" "$(best "${lc_i[@]}")")"
awk -v r="$raw" -v s="$store" -v p="$peak" -v b="$before" 'BEGIN {
  printf "  dados brutos: %.1f MB; linhas em memória: %.1f MB (%.2fx)\n", r / 1e6, s / 1e6, s / r
  printf "  pico de memória do processo: %.1f MB (%.2fx); acima do início da carga: %.1f MB (%.2fx) (meta <= 3x)\n",
    p * 1024 / 1e6, p * 1024 / r, (p - b) * 1024 / 1e6, (p - b) * 1024 / r }'
echo "Inclusão de $INSERTS linhas em blocos de 30 (melhor de $RUNS)"
echo "  tempo real: nossa $(best "${iw_o[@]}")s, isql-fb $(best "${iw_i[@]}")s," \
  "razão $(ratio "$(best "${iw_o[@]}")" "$(best "${iw_i[@]}")") (meta <= 1.1x)"
echo "  CPU:        nossa $(best "${ic_o[@]}")s, isql-fb $(best "${ic_i[@]}")s," \
  "razão $(ratio "$(best "${ic_o[@]}")" "$(best "${ic_i[@]}")")"
echo "  só o envio (sem montar os $INSERTS comandos com os literais): nossa $(best "${is_o[@]}")s," \
  "razão $(ratio "$(best "${is_o[@]}")" "$(best "${iw_i[@]}")")"
