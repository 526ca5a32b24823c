# Timing helpers the benchmark scripts share; source it from the checkout's top folder.
# child_cpu writes into "$work", the calling script's scratch folder.

now() { date +%s.%N; }
# Processor seconds used so far by this shell's finished children; `times` must run in
# this shell itself, so the figure comes back in $cpu.
child_cpu() {
  times > "$work/times"
  cpu=$(tail -1 "$work/times" | awk '{ n = 0; for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); n += p[1] * 60 + p[2] } print n }')
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
