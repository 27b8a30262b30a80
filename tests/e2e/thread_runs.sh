# Shared by the end-to-end tests that count how often a process wakes.
#   thread_runs PID   how many times the threads of PID have been put on a CPU
#                     so far (the third figure of /proc/PID/task/*/schedstat):
#                     a thread asleep until something happens runs once each
#                     time it wakes
thread_runs() {
  local total=0 file _ _ runs
  for file in /proc/"$1"/task/*/schedstat; do
    read -r _ _ runs <"$file" 2>/dev/null || continue
    total=$((total + runs))
  done
  echo "$total"
}
