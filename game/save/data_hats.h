#pragma once
// The worn hat and the owned-hat flags. The flag of hat n is stored under "INDEX_HAT_DATA"
// followed by n ("INDEX_HAT_DATA3"); the key alone holds the worn hat's number.
#include <string>
#include <string_view>

class DataHats {
public:
    static constexpr std::string_view INDEX_HAT_DATA = "INDEX_HAT_DATA";

    static int GetIndexHat();
    static void SetIndexHat(int index);
    static void UnlockHat(int index);
    // Only a stored 1 counts as owned.
    static bool IsUnlockHat(int index);
    static std::string HatFlagKey(int index);
};
