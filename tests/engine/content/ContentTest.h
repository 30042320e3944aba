/*
 * Gives each content test its own m_content, after registering the sample classes once however
 * many suites derive from the fixture.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

#include "tests/engine/content/SampleTypes.h"
#include "tests/engine/content/support/PackedContent.h"

class ContentTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static std::once_flag once;
        std::call_once(once, Sample::RegisterTypes);
    }

    test::PackedContent m_content;
};
