#include "core/platform/gamepad.h"
#include "support/padvirtual.h"
#include "support/programfolder.h"

#include <QFile>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

namespace {

// Every press the reader gives, in order.
struct Presses {
    explicit Presses(kv::Gamepad &pad)
    {
        QObject::connect(&pad, &kv::Gamepad::pressed, [this](kv::PadButton b) { seen.push_back(b); });
    }
    std::vector<kv::PadButton> take() { return std::exchange(seen, {}); }
    std::vector<kv::PadButton> seen;
};

using B = kv::PadButton;

// A reader with a virtual pad plugged in, read once already.
class PadReading : public ::testing::Test {
protected:
    kv::Gamepad reader{QStringLiteral("/nonexistent/gamecontrollerdb.txt")};
    Presses presses{reader};
    PadVirtual pad;

    void SetUp() override
    {
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        // What is held when the reading begins was pressed for something else.
        pad.hold(SDL_CONTROLLER_BUTTON_B);
        reader.poll();
        ASSERT_EQ(reader.connected(), 1);
        ASSERT_TRUE(presses.take().empty());
        pad.release(SDL_CONTROLLER_BUTTON_B);
        reader.poll();
    }
};

}  // namespace

TEST(PadRepeat, AHeldDirectionRepeatsAfterAPauseThenFasterDownToAFloor)
{
    EXPECT_EQ(kv::padRepeatsDue(0), 0);
    EXPECT_EQ(kv::padRepeatsDue(399), 0);
    EXPECT_EQ(kv::padRepeatsDue(400), 1);
    // When each repeat falls due: the gaps shrink and never go under the floor.
    std::vector<qint64> dueAt;
    for (qint64 ms = 0; ms <= 5000; ++ms) {
        if (kv::padRepeatsDue(ms) > static_cast<int>(dueAt.size()))
            dueAt.push_back(ms);
    }
    ASSERT_GT(dueAt.size(), 10U);
    for (size_t i = 2; i < dueAt.size(); ++i) {
        EXPECT_LE(dueAt[i] - dueAt[i - 1], dueAt[i - 1] - dueAt[i - 2]) << i;
        EXPECT_GE(dueAt[i] - dueAt[i - 1], 29) << i;
    }
    EXPECT_LE(dueAt[dueAt.size() - 1] - dueAt[dueAt.size() - 2], 31);
}

TEST_F(PadReading, APadPluggedInIsReadAndEachPressCountsOnce)
{
    pad.hold(SDL_CONTROLLER_BUTTON_A);
    reader.poll();
    reader.poll();
    EXPECT_EQ(presses.take(), std::vector{B::A}) << "held is one press";
    EXPECT_TRUE(reader.held(B::A));
    pad.release(SDL_CONTROLLER_BUTTON_A);
    reader.poll();
    EXPECT_FALSE(reader.held(B::A));
    pad.hold(SDL_CONTROLLER_BUTTON_A);
    reader.poll();
    EXPECT_EQ(presses.take(), std::vector{B::A});
    pad.release(SDL_CONTROLLER_BUTTON_A);

    // The stick past half its travel is a direction; the trigger past half is a button; the
    // stick back near the middle lets go, resting just under the line it does not.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 20000);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    reader.poll();
    EXPECT_EQ(presses.take(), (std::vector{B::Down, B::RightTrigger}));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 12000);
    reader.poll();
    EXPECT_TRUE(reader.held(B::Down));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    reader.poll();
    EXPECT_FALSE(reader.held(B::Down));
    EXPECT_TRUE(presses.take().empty());
}

TEST_F(PadReading, AHeldDirectionRepeatsAndAButtonDoesNot)
{
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.hold(SDL_CONTROLLER_BUTTON_B);
    reader.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    reader.poll();
    const std::vector<B> seen = presses.take();
    ASSERT_GE(seen.size(), 3U);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), B::B), 1);
    EXPECT_GE(std::count(seen.begin(), seen.end(), B::Down), 2);
}

TEST_F(PadReading, WhilePausedNothingIsReadAndWhatIsStillHeldAfterActsOnlyOnceLetGo)
{
    reader.pause();
    pad.hold(SDL_CONTROLLER_BUTTON_A);
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_UP);
    reader.poll();
    EXPECT_TRUE(presses.take().empty());
    pad.release(SDL_CONTROLLER_BUTTON_DPAD_UP);
    reader.resume();
    std::this_thread::sleep_for(
        std::chrono::milliseconds(450));  // long enough for a held direction to repeat
    reader.poll();
    EXPECT_TRUE(presses.take().empty()) << "A was held through the pause";
    pad.release(SDL_CONTROLLER_BUTTON_A);
    reader.poll();
    pad.hold(SDL_CONTROLLER_BUTTON_A);
    reader.poll();
    EXPECT_EQ(presses.take(), std::vector{B::A});
}

TEST(PadHotplug, APadPluggedInLaterIsFoundAndOneUnpluggedIsLetGo)
{
    kv::Gamepad reader(QString{});
    reader.poll();
    const int before = reader.connected();
    {
        PadVirtual pad;
        ASSERT_TRUE(pad.attached());
        reader.poll();
        EXPECT_EQ(reader.connected(), before + 1);
    }
    reader.poll();
    EXPECT_EQ(reader.connected(), before);
}

TEST(PadMappings, OnlyThisPlatformsMappingsReachSdlAndNoMoreThanTheCap)
{
    const QByteArray file = "# a comment\r\n"
                            "\r\n"
                            "0300aa,Linux pad,a:b0,platform:Linux,\r\n"
                            "0300bb,Windows pad,a:b0,platform:Windows,\r\n"
                            "0300cc,Last field,a:b0,platform:Linux\n"
                            "0300dd,Like Linux,a:b0,platform:Linuxish,\n"
                            "0300ee,Any platform,a:b0,\n";
    EXPECT_EQ(kv::padMappings(file), "0300aa,Linux pad,a:b0,platform:Linux,\n"
                                     "0300cc,Last field,a:b0,platform:Linux\n"
                                     "0300ee,Any platform,a:b0,\n");
    QByteArray many;
    for (int i = 0; i < kv::kMaxPadMappings + 10; ++i)
        many += "03" + QByteArray::number(i) + ",Pad,a:b0,platform:Linux,\n";
    EXPECT_EQ(kv::padMappings(many).count('\n'), kv::kMaxPadMappings);
}

TEST(PadMappings, TheUsersFileIsReadUnlessItIsNoPlainFileOrTooLarge)
{
    // A pad SDL does not know; a virtual pad always keeps SDL's own mapping, so SDL is asked.
    const char *guid = "03000000aaaa0000bbbb000000000000";
    const QByteArray mapping = QByteArray(guid) + ",User pad,a:b1,b:b0,platform:Linux,\r\n";
    const QByteArray padding(kv::kMaxMappingsFileBytes, '#');
    struct Row {
        const char *name;
        QByteArray contents;  // empty: a named pipe
        bool taken;
    };
    const Row rows[] = {
        {"a mappings file", mapping, true},
        {"over the cap", mapping + padding + "\n", false},
        {"a named pipe", {}, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        ProgramFolder folder;
        const QString path = folder.file(QStringLiteral("gamecontrollerdb.txt"));
        if (r.contents.isEmpty())
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            folder.writeBytes(QStringLiteral("gamecontrollerdb.txt"), r.contents);
        // SDL forgets the mappings when the last of its users lets it go, at the end of the row.
        kv::Gamepad reader(path);
        reader.poll();
        char *known = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        EXPECT_EQ(known != nullptr, r.taken);
        SDL_free(known);
    }
}
