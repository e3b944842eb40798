/*
 * Builds the tutorials page address from the site setting and product number.
 */
#include "framework/tutorials_address.h"

namespace zt1 {

std::string tutorials_address()
{
    return std::string(maker_web_site) + "/products/tutorials.php" + "?id=" + std::to_string(tutorials_product_number);
}

}  // namespace zt1
