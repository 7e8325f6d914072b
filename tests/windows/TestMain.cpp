#include "ChildProcess.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (const int child = qv::test::ChildProcess::RunIfChild(argc, argv); child >= 0)
        return child;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
