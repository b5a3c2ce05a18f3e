#include <gtest/gtest.h>

#include "kit/services.h"
#include "platform/testqueries.h"
#include "store/services.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The windows a test makes answer its queries, as the program does under its test switch.
    SetTestQueriesAnswered(true);
    // The store reaches the open windows and the column layouts through the kit, as in the program.
    ServiceScope<StoreServices> kitStore(KitStoreServices);
    return RUN_ALL_TESTS();
}
