#pragma once

#include "platform/services/javabridge/JavaBridge.h"
#include "platform/services/locator/ServiceLocator.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A Java bridge that plays an Android device. The classes it knows hold static
// fields and answer static calls as scripted; an unknown class, field or method
// fails as the Java side reports it. Every static call is recorded with its
// arguments, and the class and object handles handed out and released are counted.
// The Java side's messages to components go through callbacks().Send, as on a device.
//
//     const auto bridge = std::make_shared<FakeJavaBridge>();
//     bridge->AddPlayer();                                    // the activity is there
//     bridge->AddPlugin(FakeJavaBridge::androidUtilsClass);   // validates
//     bridge->classes[FakeJavaBridge::androidUtilsClass].answers["HelloWorld"] = std::string("hi");
//     const ScopedJavaBridge installed(bridge);               // ServiceLocator<JavaBridge>
class FakeJavaBridge : public services::JavaBridge {
public:
    static constexpr const char* utilsClass = "com.kestro.helper.Utils";
    static constexpr const char* notiferClass = "com.kestro.helper.Notifer";
    static constexpr const char* androidUtilsClass = "com.zentikgames.androidzentikplugin.AndroidUtils";

    // One Java class of the device.
    struct FakeClass {
        std::map<std::string, int> staticInts;
        // The text of the object in each static object field; nullopt for a null field.
        std::map<std::string, std::optional<std::string>> staticObjects;
        // How each static method answers. A method without an answer gives Java's
        // default for the type asked (nothing, false, 0, a null String); an answer of
        // another type than the one asked fails as a missing method does.
        std::map<std::string, services::JavaValue> answers;
        // Methods that throw in Java, with the exception's message.
        std::map<std::string, std::string> failures;
    };

    struct Call {
        std::string className;
        std::string methodName;
        services::JavaType returns;
        services::JavaArguments arguments;
        // "ShareText(activity, \"name\", 3)": the method and its arguments.
        std::string text() const
        {
            std::string out = methodName + "(";
            for (std::size_t i = 0; i < arguments.size(); ++i)
                out += (i ? ", " : "") + services::DescribeJavaArgument(arguments[i]);
            return out + ")";
        }
    };

    struct Counts {
        int classesFound = 0;
        int classesReleased = 0;
        int objectsMade = 0;
        int objectsReleased = 0;
    };

private:
    struct Device;
    // Shared with the handles handed out, which may outlive the bridge.
    std::shared_ptr<Device> device_ = std::make_shared<Device>();

public:
    std::map<std::string, FakeClass>& classes = device_->classes;

    FakeJavaBridge() { classes["android.os.Build$VERSION"].staticInts["SDK_INT"] = 33; }

    // The engine's player class with the current activity, whose text is activityText.
    void AddPlayer(const std::string& activityText = "activity")
    {
        classes[playerClassName].staticObjects["currentActivity"] = activityText;
    }
    // A plug-in class whose Validate answers that text.
    FakeClass& AddPlugin(const std::string& className, const std::string& validateAnswer = "OK")
    {
        FakeClass& plugin = classes[className];
        plugin.answers["Validate"] = validateAnswer;
        return plugin;
    }
    // A device with the activity and the game's three plug-in classes.
    static std::shared_ptr<FakeJavaBridge> WithPlugins()
    {
        auto bridge = std::make_shared<FakeJavaBridge>();
        bridge->AddPlayer();
        for (const char* plugin : {utilsClass, notiferClass, androidUtilsClass})
            bridge->AddPlugin(plugin);
        return bridge;
    }

    const Counts& counts() const { return device_->counts; }
    const std::vector<Call>& calls() const { return device_->calls; }
    // The calls made to one class, as text, in order.
    std::vector<std::string> CallsTo(const std::string& className) const
    {
        std::vector<std::string> texts;
        for (const Call& call : device_->calls)
            if (call.className == className)
                texts.push_back(call.text());
        return texts;
    }
    void ClearCalls() { device_->calls.clear(); }

    std::unique_ptr<services::JavaClass> FindClass(const std::string& className) override
    {
        if (!classes.contains(className))
            throw services::JavaException("java.lang.ClassNotFoundException: " + className);
        ++device_->counts.classesFound;
        return std::make_unique<Class>(className, device_);
    }

private:
    struct Device {
        std::map<std::string, FakeClass> classes;
        std::vector<Call> calls;
        Counts counts;
    };

    // Holds its device weakly: the device's call records hold objects in turn.
    class Object : public services::JavaObject {
    public:
        Object(std::string text, const std::shared_ptr<Device>& device) : text_(std::move(text)), device_(device)
        {
            ++device->counts.objectsMade;
        }
        ~Object() override
        {
            if (const std::shared_ptr<Device> device = device_.lock())
                ++device->counts.objectsReleased;
        }
        std::string ToString() const override { return text_; }

    private:
        std::string text_;
        std::weak_ptr<Device> device_;
    };

    // Reads the device's classes at each call, so a test may change answers while a
    // gateway keeps its handle.
    class Class : public services::JavaClass {
    public:
        Class(std::string name, std::shared_ptr<Device> device) : name_(std::move(name)), device_(std::move(device)) {}
        ~Class() override { ++device_->counts.classesReleased; }

        int GetStaticInt(const std::string& fieldName) override
        {
            const auto& fields = Self().staticInts;
            const auto field = fields.find(fieldName);
            if (field == fields.end())
                throw services::JavaException("java.lang.NoSuchFieldError: no \"I\" field \"" + fieldName +
                    "\" in class \"" + name_ + "\"");
            return field->second;
        }

        std::shared_ptr<services::JavaObject> GetStaticObject(const std::string& fieldName) override
        {
            const auto& fields = Self().staticObjects;
            const auto field = fields.find(fieldName);
            if (field == fields.end())
                throw services::JavaException("java.lang.NoSuchFieldError: no object field \"" + fieldName +
                    "\" in class \"" + name_ + "\"");
            if (!field->second)
                return nullptr;
            return std::make_shared<Object>(*field->second, device_);
        }

        services::JavaValue CallStaticMethod(const std::string& methodName, services::JavaType returns,
            const services::JavaArguments& arguments) override
        {
            device_->calls.push_back({name_, methodName, returns, arguments});
            const FakeClass& self = Self();
            if (const auto failure = self.failures.find(methodName); failure != self.failures.end())
                throw services::JavaException(failure->second);
            const auto answer = self.answers.find(methodName);
            if (answer == self.answers.end())
                return Default(returns);
            if (!Fits(answer->second, returns))
                throw services::JavaException("java.lang.NoSuchMethodError: no static method \"" + methodName +
                    "\" returning " + services::ToString(returns) + " in class \"" + name_ + "\"");
            return answer->second;
        }

    private:
        const FakeClass& Self() const { return device_->classes[name_]; }

        static services::JavaValue Default(services::JavaType type)
        {
            switch (type) {
            case services::JavaType::Boolean: return false;
            case services::JavaType::Int: return 0;
            default: return std::monostate{};
            }
        }
        static bool Fits(const services::JavaValue& value, services::JavaType type)
        {
            switch (type) {
            case services::JavaType::Void: return std::holds_alternative<std::monostate>(value);
            case services::JavaType::Boolean: return std::holds_alternative<bool>(value);
            case services::JavaType::Int: return std::holds_alternative<int>(value);
            case services::JavaType::String:
                return std::holds_alternative<std::string>(value) || std::holds_alternative<std::monostate>(value);
            }
            return false;
        }

        std::string name_;
        std::shared_ptr<Device> device_;
    };
};

// Registers a bridge as the game's for the life of this object; the desktop's
// comes back afterwards.
class ScopedJavaBridge {
public:
    explicit ScopedJavaBridge(std::shared_ptr<services::JavaBridge> bridge)
    {
        services::ServiceLocator<services::JavaBridge>::Set(std::move(bridge));
    }
    ~ScopedJavaBridge() { services::ServiceLocator<services::JavaBridge>::Set(nullptr); }
    ScopedJavaBridge(const ScopedJavaBridge&) = delete;
    ScopedJavaBridge& operator=(const ScopedJavaBridge&) = delete;
};
