// The stopwatch of bench/run.sh: runs a command and appends one line to a file,
//   wall_seconds cpu_seconds peak_resident_kib [mark_seconds]
// CPU is user plus system time of the command, to the microsecond (the 10 ms ticks of
// /usr/bin/time's output weigh too much on short runs). The command's output is dropped;
// with --mark TEXT it is read as it comes, and mark_seconds is when TEXT first appeared in
// it (-1 when it never did).
//   measure [--mark TEXT] OUT COMMAND [ARGS...]
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* mark = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--mark") == 0) {
        mark = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure [--mark TEXT] OUT COMMAND [ARGS...]\n");
        return 2;
    }
    int output[2] = {-1, -1};
    if (mark && pipe(output) != 0) return 2;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        const int sink = mark ? output[1] : open("/dev/null", O_WRONLY);
        dup2(sink, STDOUT_FILENO);
        dup2(sink, STDERR_FILENO);
        if (mark) close(output[0]);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double marked = -1;
    if (mark) {
        close(output[1]);
        // What has come so far, less what cannot begin the mark any more.
        std::string seen;
        const std::size_t length = std::strlen(mark);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(output[0], buffer, sizeof buffer)) > 0) {
            if (marked >= 0) continue;
            seen.append(buffer, static_cast<std::size_t>(got));
            if (seen.find(mark) != std::string::npos)
                marked =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            else if (seen.size() >= length)
                seen.erase(0, seen.size() - length + 1);
        }
        close(output[0]);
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
    if (mark)
        std::fprintf(out, "%.6f %.6f %ld %.6f\n", wall, cpu, usage.ru_maxrss, marked);
    else
        std::fprintf(out, "%.6f %.6f %ld\n", wall, cpu, usage.ru_maxrss);
    std::fclose(out);
    // The command's own status, so a caller can tell a failed run.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
