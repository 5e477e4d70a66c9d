#pragma once

#include "platform/services/javabridge/JavaBridge.h"

#include <map>
#include <memory>
#include <string>

// A Java bridge that answers like an Android device: the classes it knows hold
// static int fields; an unknown class or field fails as the Java side reports it.
// It counts the class references handed out and released.
class FakeJavaBridge : public services::JavaBridge {
public:
    struct Counts {
        int found = 0;
        int released = 0;
    };

    std::map<std::string, std::map<std::string, int>> staticInts = {
        {"android.os.Build$VERSION", {{"SDK_INT", 33}}},
    };

    const Counts& counts() const { return *counts_; }

    std::unique_ptr<services::JavaClass> FindClass(const std::string& className) override
    {
        const auto found = staticInts.find(className);
        if (found == staticInts.end())
            throw services::JavaException("java.lang.ClassNotFoundException: " + className);
        ++counts_->found;
        return std::make_unique<Class>(className, found->second, counts_);
    }

private:
    class Class : public services::JavaClass {
    public:
        Class(std::string name, std::map<std::string, int> fields, std::shared_ptr<Counts> counts)
            : name_(std::move(name)), fields_(std::move(fields)), counts_(std::move(counts))
        {
        }
        ~Class() override { ++counts_->released; }

        int GetStaticInt(const std::string& fieldName) override
        {
            const auto field = fields_.find(fieldName);
            if (field == fields_.end())
                throw services::JavaException(
                    "java.lang.NoSuchFieldError: no \"I\" field \"" + fieldName + "\" in class \"" + name_ + "\"");
            return field->second;
        }

    private:
        std::string name_;
        std::map<std::string, int> fields_;
        std::shared_ptr<Counts> counts_;
    };

    std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
};
