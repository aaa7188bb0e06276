// Starts a program for the start-up benchmark: prints the monotonic time just
// before exec ("launch <µs>") and, once the program has ended, its peak
// resident memory ("maxrss <KiB>").

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: launch PROGRAM [ARGUMENTS]\n");
    return 2;
  }
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("launch %lld\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
    std::fflush(stdout);
    execv(argv[1], argv + 1);
    std::perror("exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  std::printf("maxrss %ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
