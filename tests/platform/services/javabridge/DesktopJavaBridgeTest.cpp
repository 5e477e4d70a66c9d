/*
 * Asks the desktop bridge for a class and checks the exception it throws.
 */
#include "platform/services/javabridge/JavaBridge.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopJavaBridgeTest, HasNoJavaAndSaysWhichClassWasAskedFor)
{
    const auto bridge = services::JavaBridge::CreateDesktop();
    try {
        bridge->FindClass("android.os.Build$VERSION");
        // Reached just when FindClass returns normally, which would otherwise let the test pass
        // without checking anything.
        FAIL() << "a desktop bridge found a Java class";
    } catch (const services::JavaException& error) {
        EXPECT_STREQ(error.what(),
            "[JavaBridge] No Java bridge on this platform: cannot find the class android.os.Build$VERSION");
    }
}

}
