#pragma once

#include <cstddef>
#include <cstdint>

namespace Addrela::Internal {

struct AddressFormatRow
{
    char country[3];
    uint16_t format; // offsets into addressFormatPool, NUL-terminated UTF-8
    uint16_t latinFormat; // 0xFFFF when the country has no separate Latin layout
    uint16_t postalCodePattern; // 0xFFFF when unknown
};
constexpr uint16_t NoEntry = 0xFFFF;

extern const AddressFormatRow addressFormatTable[]; // by country
extern const std::size_t addressFormatTableSize;
extern const char addressFormatPool[];
extern const std::size_t addressFormatPoolSize;
} // namespace Addrela::Internal
