/*
 * Gives every caller the same transparent call-out look, created on first call.
 */
#include "TransparentCalloutLaf.h"

namespace TavDialog
{
TransparentCalloutLaf& transparentCalloutLaf()
{
    static TransparentCalloutLaf instance;
    return instance;
}
} // namespace TavDialog
