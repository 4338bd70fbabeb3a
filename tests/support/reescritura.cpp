#include "support/reescritura.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Kills the child when an assertion leaves the test early, so that no rewrite loop outlives it.
struct KilledChild {
    pid_t pid = -1;
    ~KilledChild()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    int killAndWait()
    {
        int status = 0;
        ::kill(pid, SIGKILL);
        const pid_t waited = ::waitpid(pid, &status, 0);
        pid = -1;
        return waited > 0 ? status : -1;
    }
};

}  // namespace

void expectKilledRewritesWhole(const ProgramFolder &folder, const QString &archivo,
                               const std::array<QByteArray, 2> &contenidos,
                               const std::function<bool(int turn)> &escribir)
{
    // The time one rewrite takes here, so that the kills spread over a whole rewrite on a
    // fast disk and on a slow one.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(escribir(0));
    const auto oneRewrite = (std::chrono::steady_clock::now() - start) / 3;
    ASSERT_EQ(folder.bytes(archivo), contenidos[0]) << "the writer writes other contents";

    std::mt19937 random(20240613);
    std::uniform_int_distribution<long long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(oneRewrite).count());
    int seen[2] = {0, 0};
    int scratchLeft = 0;
    for (int run = 0; run < 100; ++run) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        KilledChild child{::fork()};
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            ::close(done[0]);
            for (int turn = 1;; turn ^= 1)
                if (!escribir(turn) || ::write(done[1], "!", 1) != 1)
                    ::_exit(1);
        }
        ::close(done[1]);
        char byte = 0;
        for (int finished = 0; finished < run % 3; ++finished)
            ASSERT_EQ(::read(done[0], &byte, 1), 1) << "the rewrite loop failed in run " << run;
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        const int status = child.killAndWait();
        ::close(done[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the rewrite loop stopped by itself in run " << run;

        const QByteArray now = folder.bytes(archivo);
        const int which = now == contenidos[0] ? 0 : now == contenidos[1] ? 1 : -1;
        ASSERT_NE(which, -1) << "run " << run << ": the file holds " << now.size() << " bytes of neither";
        ++seen[which];
        scratchLeft += folder.exists(QStringLiteral("Kaveli.tmp"));
    }
    // Otherwise no kill fell inside a rewrite, and the test proved nothing.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(scratchLeft, 0);
}
