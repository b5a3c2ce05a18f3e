#include <gtest/gtest.h>

#include "platform/testqueries.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The windows a test makes answer its queries, as the program does under its test switch.
    SetTestQueriesAnswered(true);
    return RUN_ALL_TESTS();
}
