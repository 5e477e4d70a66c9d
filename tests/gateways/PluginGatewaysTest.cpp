/*
 * Calls the Android plugin wrappers against a fake Java bridge and compares three things: the
 * result, the whole log and the Java calls in order. The tests list their cases in tables, and Run
 * builds a new bridge for each row, puts it into the row's state and makes the call. The last test
 * leaves the tables to check how long a class handle is kept, and that a new bridge does not get
 * the old one's handle.
 */
#include "gateways/AndroidPluginUtils.h"
#include "gateways/AndroidUtils.h"
#include "gateways/UtilsHelper.h"

#include "gateways/GatewayTest.h"

#include <functional>

using engine::RuntimePlatform;
using ZentikCore::AndroidPlugins::Helpers::AndroidUtils;

namespace {

// Run turns these into a platform and a bridge: NotAndroid changes only the platform, ClassMissing
// removes the plugin class, and MethodFailing keeps the class but makes the one method throw.
enum class Device { NotAndroid, ClassMissing, ClassPresent, MethodFailing };

const char* ToString(Device device)
{
    switch (device) {
    case Device::NotAndroid: return "not Android";
    case Device::ClassMissing: return "class missing";
    case Device::ClassPresent: return "class present";
    case Device::MethodFailing: return "method failing";
    }
    // Reached only by a value outside the enum, as the switch covers all four.
    return "?";
}

// One row of a table: the state to set up, the call to make and what must come of it. An empty
// logLines or calls means that nothing at all may be logged or called.
struct Case {
    Device device;
    const char* pluginClass;
    const char* method;
    // Set in all states, so that a wrapper which wrongly reached Java would show this answer.
    // std::monostate stands for a method that gives nothing back.
    services::JavaValue answer;
    // Results are turned into text, so that wrappers with different return types fit one table.
    std::function<std::string()> call;
    std::string result;
    std::vector<std::string> logLines;
    std::vector<std::string> calls;
};

const std::string failure = "java.lang.RuntimeException: broken";
const std::string missingAndroidUtils =
    "error: [PluginHelper] Validate java.lang.ClassNotFoundException: com.zentikgames.androidzentikplugin.AndroidUtils";
const std::string missingUtils = "error: [PluginHelper] Validate java.lang.ClassNotFoundException: com.kestro.helper.Utils";

// The replacement text tells a missing result from an empty one.
std::string HelloWorld() { return AndroidUtils::HelloWorld().value_or("(none)"); }
std::string IsHasGooglePlayService() { return AndroidUtils::IsHasGooglePlayService() ? "true" : "false"; }
std::string GetDeviceInfo() { return UtilsHelper::GetDeviceInfo(); }
// There is no result to compare, so only the log and the calls tell the states apart.
std::string ShareText()
{
    AndroidPluginUtils::ShareText("Ombrel", "Share", "Play with me");
    return "";
}

class PluginGatewaysTest : public GatewayTest {
protected:
    // Compares whole lists, so an extra log line or a second Validate() fails a case just as a
    // missing one does.
    void Run(const Case& c)
    {
        SCOPED_TRACE(std::string(c.method) + ", " + ToString(c.device));
        // Handles are kept per bridge, so a new one makes each case look its class up again. That
        // is why Validate() heads the expected calls wherever the class is present.
        bridge = FakeJavaBridge::WithPlugins();
        // Installed over the fixture's own bridge until Run returns.
        const ScopedJavaBridge device(bridge);
        engine.application().platform = c.device == Device::NotAndroid ? RuntimePlatform::LinuxPlayer
                                                                       : RuntimePlatform::Android;
        bridge->classes[c.pluginClass].answers[c.method] = c.answer;
        if (c.device == Device::MethodFailing)
            bridge->classes[c.pluginClass].failures[c.method] = failure;
        // Must come after the lines above, since indexing classes with the name would create the
        // entry again.
        if (c.device == Device::ClassMissing)
            bridge->classes.erase(c.pluginClass);
        // Drops what the setup may have logged, as the whole log is compared below.
        log.Clear();

        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(LogLines(), c.logLines);
        EXPECT_EQ(bridge->CallsTo(c.pluginClass), c.calls);
    }
};

TEST_F(PluginGatewaysTest, AndroidUtilsHelloWorld)
{
    const std::string notThere = "warning: [HelloWorld] Not RuntimePlatform.Android || Class not found!";
    // Off Android the wrapper warns without touching Java. A missing class adds two errors before
    // that same warning, and a failing method logs its exception alone.
    const Case cases[] = {
        {Device::NotAndroid, FakeJavaBridge::androidUtilsClass, "HelloWorld", "Hello", HelloWorld, "(none)", {notThere},
            {}},
        {Device::ClassMissing, FakeJavaBridge::androidUtilsClass, "HelloWorld", "Hello", HelloWorld, "(none)",
            {missingAndroidUtils, "error: Dont found class: com.zentikgames.androidzentikplugin.AndroidUtils", notThere},
            {}},
        {Device::ClassPresent, FakeJavaBridge::androidUtilsClass, "HelloWorld", "Hello", HelloWorld, "Hello",
            {"message: [HelloWorld] result  Hello"}, {"Validate()", "HelloWorld()"}},
        {Device::MethodFailing, FakeJavaBridge::androidUtilsClass, "HelloWorld", "Hello", HelloWorld, "(none)",
            {"error: [HelloWorld] " + failure}, {"Validate()", "HelloWorld()"}},
    };
    for (const Case& c : cases)
        Run(c);
}

TEST_F(PluginGatewaysTest, AndroidUtilsIsHasGooglePlayService)
{
    const std::string notThere = "warning: [IsHasGooglePlayService] Not RuntimePlatform.Android || Class not found!";
    const std::string asked = "isHasGooglePlayService(\"com.google.android.play.games\", activity)";
    // False is both a real answer and the result of every failure, so only the log line tells them
    // apart. The logged value is written True or False, with a capital.
    const Case cases[] = {
        {Device::NotAndroid, FakeJavaBridge::androidUtilsClass, "isHasGooglePlayService", true, IsHasGooglePlayService,
            "false", {notThere}, {}},
        {Device::ClassMissing, FakeJavaBridge::androidUtilsClass, "isHasGooglePlayService", true, IsHasGooglePlayService,
            "false",
            {missingAndroidUtils, "error: Dont found class: com.zentikgames.androidzentikplugin.AndroidUtils", notThere},
            {}},
        {Device::ClassPresent, FakeJavaBridge::androidUtilsClass, "isHasGooglePlayService", true, IsHasGooglePlayService,
            "true", {"message: [IsHasGooglePlayService] result  True"}, {"Validate()", asked}},
        {Device::ClassPresent, FakeJavaBridge::androidUtilsClass, "isHasGooglePlayService", false, IsHasGooglePlayService,
            "false", {"message: [IsHasGooglePlayService] result  False"}, {"Validate()", asked}},
        {Device::MethodFailing, FakeJavaBridge::androidUtilsClass, "isHasGooglePlayService", true, IsHasGooglePlayService,
            "false", {"error: [IsHasGooglePlayService] " + failure}, {"Validate()", asked}},
    };
    for (const Case& c : cases)
        Run(c);
}

TEST_F(PluginGatewaysTest, UtilsHelperGetDeviceInfo)
{
    // An answer of nothing reads "NULL" just as a missing class does. The DeviceInfo line is
    // logged in each state, after the error if there is one.
    const Case cases[] = {
        {Device::NotAndroid, FakeJavaBridge::utilsClass, "GetDeviceInfo", "Pixel 7 / 34", GetDeviceInfo, "NULL",
            {"message: DeviceInfo NULL"}, {}},
        // Without a handle there is no description to give: the same answer as off Android.
        {Device::ClassMissing, FakeJavaBridge::utilsClass, "GetDeviceInfo", "Pixel 7 / 34", GetDeviceInfo, "NULL",
            {missingUtils, "message: DeviceInfo NULL"}, {}},
        {Device::ClassPresent, FakeJavaBridge::utilsClass, "GetDeviceInfo", "Pixel 7 / 34", GetDeviceInfo, "Pixel 7 / 34",
            {"message: DeviceInfo Pixel 7 / 34"}, {"Validate()", "GetDeviceInfo()"}},
        {Device::ClassPresent, FakeJavaBridge::utilsClass, "GetDeviceInfo", std::monostate{}, GetDeviceInfo, "NULL",
            {"message: DeviceInfo NULL"}, {"Validate()", "GetDeviceInfo()"}},
        {Device::MethodFailing, FakeJavaBridge::utilsClass, "GetDeviceInfo", "Pixel 7 / 34", GetDeviceInfo, "NULL",
            {"error: [GetDeviceInfo] " + failure, "message: DeviceInfo NULL"}, {"Validate()", "GetDeviceInfo()"}},
    };
    for (const Case& c : cases)
        Run(c);
}

TEST_F(PluginGatewaysTest, AndroidPluginUtilsShareText)
{
    const std::string shared = "ShareText(activity, \"Ombrel\", \"Share\", \"Play with me\")";
    // A share that works logs nothing, and neither does one asked for off Android; there the empty
    // list of calls is the only difference.
    const Case cases[] = {
        {Device::NotAndroid, FakeJavaBridge::utilsClass, "ShareText", std::monostate{}, ShareText, "", {}, {}},
        {Device::ClassMissing, FakeJavaBridge::utilsClass, "ShareText", std::monostate{}, ShareText, "", {missingUtils},
            {}},
        {Device::ClassPresent, FakeJavaBridge::utilsClass, "ShareText", std::monostate{}, ShareText, "", {},
            {"Validate()", shared}},
        {Device::MethodFailing, FakeJavaBridge::utilsClass, "ShareText", std::monostate{}, ShareText, "",
            {"error: [UtilsHelper] ShareText: " + failure}, {"Validate()", shared}},
    };
    for (const Case& c : cases)
        Run(c);
}

TEST_F(PluginGatewaysTest, TheHandleIsKeptOnceValidAndSoughtAgainWhileMissing)
{
    bridge->classes[FakeJavaBridge::androidUtilsClass].answers["HelloWorld"] = std::string("Hello");
    AndroidUtils::HelloWorld();
    AndroidUtils::HelloWorld();
    // Two calls but one Validate(): the second used the handle kept from the first.
    EXPECT_EQ(bridge->CallsTo(FakeJavaBridge::androidUtilsClass),
        (std::vector<std::string>{"Validate()", "HelloWorld()", "HelloWorld()"}));

    // A new device: the handle of the old one is not used for it.
    bridge = std::make_shared<FakeJavaBridge>();
    // This bridge starts without the plugin class, so the lookups below miss.
    bridge->AddPlayer();
    const ScopedJavaBridge second(bridge);
    log.Clear();
    AndroidUtils::HelloWorld();
    AndroidUtils::HelloWorld();
    // Each call logs two errors, one from the validation and one for the class not found, so two
    // calls make four. The warnings are not counted.
    EXPECT_EQ(log.Count(engine::LogType::Error), 4) << "validated and missed twice";

    // The class turns up later on the same bridge, and the next call finds it because a miss is
    // not remembered.
    bridge->AddPlugin(FakeJavaBridge::androidUtilsClass).answers["HelloWorld"] = std::string("Hi");
    EXPECT_EQ(AndroidUtils::HelloWorld(), "Hi");
    // The two earlier misses left no calls here, since there was no class to receive them.
    EXPECT_EQ(bridge->CallsTo(FakeJavaBridge::androidUtilsClass), (std::vector<std::string>{"Validate()", "HelloWorld()"}));
}

}
