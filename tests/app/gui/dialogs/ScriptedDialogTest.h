#pragma once
// A dialog test over the real resource library whose modal scripts are forgotten after each
// test, with the message boxes recorded instead of shown.
#include <gtest/gtest.h>
#include "DialogsTestSupport.h"
#include "MessageBoxRecorder.h"
#include "ModalDriver.h"

class ScriptedDialogTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, m_resources.Module()); }
    void TearDown() override { dialogtests::ForgetScripts(); }
    testsupport::ResourceLibraryScope m_resources;
    testsupport::MessageBoxRecorder m_boxes;
};
