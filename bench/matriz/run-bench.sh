#!/usr/bin/env bash
# Cloud initial-load file against mysqldump on generated schemas.
#
#   bench/matriz/run-bench.sh [PROGRAM] [ROWS...]
#
# PROGRAM is the built lunavia-bench-carga (default: build/bench/matriz/lunavia-bench-carga).
# ROWS are the schema sizes to try (default: 250000 1000000), each spread over 20 tables.
# A private MariaDB server runs in $LUNAVIA_BENCH_DIR (default: a folder under the system's
# temporary folder) for the length of the run; the generated schemas stay in it, so a second
# run does not generate them again. For each size the script prints the seconds and the peak
# memory (maximum resident set size) of our program and of mysqldump with
# "--replace --no-create-info --skip-extended-insert", and of mysqldump with extended inserts.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
PROGRAM=${1:-$ROOT/build/bench/matriz/lunavia-bench-carga}
shift || true
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(250000 1000000)
TABLES=20
DIR=${LUNAVIA_BENCH_DIR:-${TMPDIR:-/tmp}/lunavia-bench-matriz}
SERVER=$DIR/server
OUT=$DIR/out
PASSWORD=violetbox

[ -x "$PROGRAM" ] || { echo "programa não encontrado: $PROGRAM" >&2; exit 2; }
command -v mysqldump >/dev/null || { echo "mysqldump não encontrado" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time não encontrado (pacote time)" >&2; exit 2; }

mkdir -p "$DIR" "$OUT"
bash "$ROOT/scripts/mariadb-test-server.sh" start "$SERVER" >/dev/null
trap 'bash "$ROOT/scripts/mariadb-test-server.sh" stop "$SERVER" >/dev/null' EXIT
SOCKET=$SERVER/mysqld.sock
[ -L "$SOCKET" ] && SOCKET=$(readlink "$SOCKET")

sql() { mariadb --no-defaults --socket="$SOCKET" -uroot --password="$PASSWORD" "$@"; }

# A schema of `rows` rows over $TABLES tables of the column kinds the cloud file carries:
# integers, texts with quotes, accents, backslashes and line breaks, decimals, doubles, dates,
# date-times, times, flags and NULLs.
generate() {
  local schema=$1 rows=$2 per=$(( $2 / TABLES )) t
  if [ "$(sql -N -e "SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = '$schema'")" = 1 ]; then
    return
  fi
  echo "gerando $schema ($rows linhas em $TABLES tabelas)..." >&2
  sql -e "CREATE DATABASE $schema CHARACTER SET utf8mb4"
  for t in $(seq -w 1 $TABLES); do
    sql "$schema" -e "
      CREATE TABLE cadastro$t (
        id INT PRIMARY KEY, codigo BIGINT, nome VARCHAR(60), fantasia VARCHAR(60),
        documento CHAR(18), endereco VARCHAR(80), obs TEXT, valor DECIMAL(12,2), peso DOUBLE,
        cadastro DATE, alterado DATETIME, hora TIME, ativo TINYINT(1), extra VARCHAR(20));
      INSERT INTO cadastro$t
        SELECT seq, seq * 1000003, CONCAT('Cliente ', seq, ' d''Ávila'), CONCAT('Loja ', seq),
               LPAD(seq, 14, '0'), CONCAT('Rua das Flores, ', seq % 999, ' - Centro'),
               IF(seq % 10 = 0, 'linha 1\nlinha \\\\ 2', 'sem observação'),
               (seq % 100000) / 100, seq / 7, DATE '2020-01-01' + INTERVAL (seq % 1500) DAY,
               TIMESTAMP '2024-01-01 08:00:00' + INTERVAL seq SECOND,
               SEC_TO_TIME(seq % 86400), seq % 2, IF(seq % 3 = 0, NULL, 'x')
        FROM seq_1_to_$per;"
  done
}

# Runs a command with its output to a file; prints "seconds peak-KB cpu-seconds" (the cpu
# seconds are the program's own, user and system; the server's work is not in them).
measure() {
  local output=$1; shift
  /usr/bin/time -f '%e %M %U %S' -o "$OUT/time.txt" "$@" >"$output"
  awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }' "$OUT/time.txt"
}

printf '%-9s %-14s %9s %8s %9s %10s %8s\n' linhas programa segundos "CPU s" "pico MB" "arquivo MB" "razão"
for rows in "${SIZES[@]}"; do
  schema=bench_$rows
  generate "$schema" "$rows"
  rm -f "$OUT"/*

  read -r ours_s ours_kb ours_cpu < <(measure "$OUT/ours.log" "$PROGRAM" --socket "$SOCKET" \
    --schema "$schema" --saida "$OUT")
  ours_mb=$(( $(stat -c %s "$OUT/script-carga-inicial.txt") / 1048576 ))
  read -r dump_s dump_kb dump_cpu < <(measure "$OUT/dump.sql" mysqldump --no-defaults --socket="$SOCKET" \
    -uroot --password="$PASSWORD" --replace --no-create-info --skip-extended-insert "$schema")
  dump_mb=$(( $(stat -c %s "$OUT/dump.sql") / 1048576 ))
  read -r ext_s ext_kb ext_cpu < <(measure "$OUT/dump-ext.sql" mysqldump --no-defaults \
    --socket="$SOCKET" -uroot --password="$PASSWORD" --replace --no-create-info "$schema")
  ext_mb=$(( $(stat -c %s "$OUT/dump-ext.sql") / 1048576 ))

  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'; }
  row() { printf '%-9s %-14s %9s %8s %9d %10d %8s\n' "$rows" "$@"; }
  row lunavia "$ours_s" "$ours_cpu" $(( ours_kb / 1024 )) "$ours_mb" -
  row mysqldump "$dump_s" "$dump_cpu" $(( dump_kb / 1024 )) "$dump_mb" "$(ratio "$ours_s" "$dump_s")"
  row mysqldump-ext "$ext_s" "$ext_cpu" $(( ext_kb / 1024 )) "$ext_mb" "$(ratio "$ours_s" "$ext_s")"
  rm -f "$OUT"/*
done
echo "razão: segundos do lunavia divididos pelos do programa da linha (alvo: 1.00x ou menos)."
echo "Os segundos incluem o trabalho do servidor; meça numa máquina sem outra carga."
