#pragma once
// Names the cases of a parameterized test after a text of their parameter, so that a failing
// case reads, and reruns with --gtest_filter, by that name:
//   INSTANTIATE_TEST_SUITE_P(Casos, Recusa, ValuesIn(kRecusas), test::NamedBy<&Caso::caso>{});
// "unknown tax type" becomes UnknownTaxType, "060 sold inside the state" 060SoldInsideTheState.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace orbex::test {

// The words of `text` (runs of ASCII letters and digits) joined, each with a capital.
inline std::string caseName(std::string_view text)
{
    std::string name;
    bool wordStart = true;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) || c >= 0x80) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
        wordStart = false;
    }
    return name;
}

template <auto Member>
struct NamedBy {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        return caseName(info.param.*Member);
    }
};

}  // namespace orbex::test
