/*
 * Checks the plug-in helper against a fake Java bridge whose classes, answers and failures a test
 * can edit. Validate's result is compared together with the log it leaves, since a refusal may be
 * silent, a plain message or an error. The bridge's own counters show what was asked of it:
 * nothing on other platforms, and the activity just once.
 */
#include "gateways/AndroidPluginHelper.h"

#include "gateways/GatewayTest.h"

using engine::RuntimePlatform;

namespace {

class AndroidPluginHelperTest : public GatewayTest {};

TEST_F(AndroidPluginHelperTest, ValidateAnswers)
{
    const char* plugin = FakeJavaBridge::utilsClass;
    // In each row after the first, device spoils a working bridge in one way. logLines is the
    // complete expected log, so an empty list means silence.
    const struct {
        const char* what;
        std::function<void(FakeJavaBridge&)> device;
        bool valid;
        std::vector<std::string> logLines;
    } cases[] = {
        {"a plug-in that answers", [](FakeJavaBridge&) {}, true, {}},
        {"an empty answer", [plugin](FakeJavaBridge& b) { b.classes[plugin].answers["Validate"] = std::string(); }, false,
            {"message: [PluginHelper] "}},
        {"a null answer", [plugin](FakeJavaBridge& b) { b.classes[plugin].answers["Validate"] = std::monostate{}; }, false,
            {"message: [PluginHelper] "}},
        {"a class that is missing", [plugin](FakeJavaBridge& b) { b.classes.erase(plugin); }, false,
            {"error: [PluginHelper] Validate java.lang.ClassNotFoundException: com.kestro.helper.Utils"}},
        {"a Validate that throws",
            [plugin](FakeJavaBridge& b) {
                b.classes[plugin].failures["Validate"] = "java.lang.NoSuchMethodError: Validate";
            },
            false, {"error: [PluginHelper] Validate java.lang.NoSuchMethodError: Validate"}},
        {"a Validate of another type", [plugin](FakeJavaBridge& b) { b.classes[plugin].answers["Validate"] = true; }, false,
            {"error: [PluginHelper] Validate java.lang.NoSuchMethodError: no static method \"Validate\" returning String "
             "in class \"com.kestro.helper.Utils\""}},
        {"no activity",
            [](FakeJavaBridge& b) {
                // The class is still there but its field holds no object, which is refused without
                // a log line. Erasing the class, as the next row does, logs an error.
                b.classes[services::JavaBridge::playerClassName].staticObjects["currentActivity"] = std::nullopt;
            },
            false, {}},
        {"no player class", [](FakeJavaBridge& b) { b.classes.erase(services::JavaBridge::playerClassName); }, false,
            {"error: [AndroidPluginHelper] currentActivity java.lang.ClassNotFoundException: "
             "com.zentikgames.engine.GamePlayer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bridge for each row, so that one row's changes do not reach the next. The log is
        // cleared after the set-up, so only lines from Validate count.
        bridge = FakeJavaBridge::WithPlugins();
        c.device(*bridge);
        const ScopedJavaBridge device(bridge);
        log.Clear();
        EXPECT_EQ(AndroidPluginHelper::Validate(plugin), c.valid);
        EXPECT_EQ(LogLines(), c.logLines);
    }
}

TEST_F(AndroidPluginHelperTest, OffAndroidNothingIsAskedOfTheBridge)
{
    for (const RuntimePlatform platform :
        {RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsEditor, RuntimePlatform::IPhonePlayer}) {
        engine.application().platform = platform;
        EXPECT_FALSE(AndroidPluginHelper::Validate(FakeJavaBridge::utilsClass));
        EXPECT_EQ(AndroidPluginHelper::activity(), nullptr);
    }
    // Checked after the loop, so the bridge and the log must stay untouched through all three
    // platforms.
    EXPECT_TRUE(bridge->calls().empty());
    EXPECT_EQ(bridge->counts().classesFound, 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AndroidPluginHelperTest, TheActivityIsReadOnceAndKept)
{
    const auto first = AndroidPluginHelper::activity();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ToString(), "activity");
    EXPECT_EQ(AndroidPluginHelper::activity(), first);
    EXPECT_TRUE(AndroidPluginHelper::Validate(FakeJavaBridge::notiferClass));
    // Two reads of the activity and a Validate made one object between them.
    EXPECT_EQ(bridge->counts().objectsMade, 1);
}

TEST_F(AndroidPluginHelperTest, BundleIsTheApplicationIdentifier)
{
    engine.application().identifier = "com.zentikgames.ombrel";
    EXPECT_EQ(AndroidPluginHelper::bundle(), "com.zentikgames.ombrel");
}

}
