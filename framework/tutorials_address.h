#pragma once
#include <string>

namespace zt1 {

// The maker's web site, a setting of the product.
inline constexpr const char* maker_web_site = "https://www.zentaro.example";
// The product's number on the maker's tutorials page.
inline constexpr int tutorials_product_number = 48;

// maker_web_site + "/products/tutorials.php?id=48".
std::string tutorials_address();

}  // namespace zt1
