// Resident identity numbers, as GB 11643 defines them.

#include "core/util/CTools.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"

namespace vokri::CTools {

using namespace engine;

namespace {

constexpr std::string_view kProvinces =
    "11x22x35x44x53x12x23x36x45x54x13x31x37x46x61x14x32x41x50x62x15x33x42x51x63x21x34x43x52x64x65x71x81x82x91";
constexpr size_t kBirthOffset = 6;

bool IsDigitsFromAProvince(std::string_view digits) {
    return std::ranges::all_of(digits, IsDigit) && Contains(kProvinces, digits.substr(0, 2));
}

bool IsDate(std::string_view yyyymmdd) {
    const int number = Parse<int>(yyyymmdd);
    return DateTime{number / 10000, number / 100 % 100, number % 100}.IsValid();
}

/// ISO 7064 MOD 11-2.
char CheckCharacter(std::string_view digits) {
    static constexpr int kWeights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (size_t i = 0; i < std::size(kWeights); ++i) sum += (digits[i] - '0') * kWeights[i];
    return "10x98765432"[sum % 11];
}

}  // namespace

bool CheckIDCard(std::string_view idNumber) {
    return IsIDCard15(idNumber) || CheckIDCard18(idNumber);
}

bool CheckIDCard18(std::string_view idNumber) {
    return idNumber.size() == 18 && IsDigitsFromAProvince(idNumber.substr(0, 17)) &&
           IsDate(idNumber.substr(kBirthOffset, 8)) && ToLower(idNumber).back() == CheckCharacter(idNumber);
}

bool IsIDCard15(std::string_view Id) {
    // This form was last issued in 1999.
    return Id.size() == 15 && IsDigitsFromAProvince(Id) && IsDate("19" + std::string(Id.substr(kBirthOffset, 6)));
}

std::string ReplaceWord(std::string_view cardNo) {
    std::u16string units = ToUtf16(cardNo);
    for (size_t i = kBirthOffset; i + 1 < units.size(); ++i) units[i] = u'*';
    return ToUtf8(units);
}

}  // namespace vokri::CTools
