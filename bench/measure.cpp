// The stopwatch of bench/run.sh: runs a command and appends one line to a file,
//   wall_seconds cpu_seconds peak_resident_kib
// CPU is user plus system time of the command, to the microsecond (the 10 ms ticks of
// /usr/bin/time's output weigh too much on short runs). The command's output is dropped.
//   measure OUT COMMAND [ARGS...]
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure OUT COMMAND [ARGS...]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return 2;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::FILE* out = std::fopen(argv[1], "a");
    if (!out) return 2;
    std::fprintf(out, "%.6f %.6f %ld\n", wall, cpu, usage.ru_maxrss);
    std::fclose(out);
    // The command's own status, so a caller can tell a failed run.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
