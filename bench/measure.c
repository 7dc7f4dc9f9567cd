/* Runs one command and writes what it cost to a file: wall-clock seconds, user and system
 * processor seconds of the command's whole process (from wait4, to the microsecond), and its
 * exit status (124 when it ran past the time limit and was killed, as timeout(1) reports).
 *
 * Usage: measure LIMIT_SECONDS REPORT_FILE COMMAND [ARG...]
 * The report is one line: "wall user system status". The command keeps this program's
 * standard streams. */
#define _GNU_SOURCE
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static volatile sig_atomic_t expired = 0;
static volatile pid_t child = 0;

static void on_alarm(int signal_number)
{
    (void)signal_number;
    expired = 1;
    kill(child, SIGKILL);
}

static double seconds_of(struct timeval t) { return (double)t.tv_sec + (double)t.tv_usec / 1e6; }

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: measure LIMIT_SECONDS REPORT_FILE COMMAND [ARG...]\n");
        return 2;
    }
    const unsigned limit = (unsigned)strtoul(argv[1], NULL, 10);
    FILE* report = fopen(argv[2], "w");
    if (report == NULL) {
        perror(argv[2]);
        return 2;
    }
    struct sigaction action = {0};
    action.sa_handler = on_alarm;  /* kills the command; wait4 then collects it */
    sigaction(SIGALRM, &action, NULL);

    struct timespec start;
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    child = fork();
    if (child < 0) {
        perror("fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[3], argv + 3);
        perror(argv[3]);
        _exit(127);
    }
    if (limit > 0)
        alarm(limit);
    int status = 0;
    struct rusage usage;
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR) {
            perror("wait4");
            return 2;
        }
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double wall = (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (expired)
        code = 124;
    fprintf(report, "%.6f %.6f %.6f %d\n", wall, seconds_of(usage.ru_utime), seconds_of(usage.ru_stime), code);
    return fclose(report) == 0 ? 0 : 2;
}
