#pragma once

#include "platformexport.h"

#include "letrova/content.h"

namespace Letrova {

/** A whole e-mail message; it is its own top-level content part. */
class TAVIMO_PLATFORM_EXPORT Message : public Content
{
public:
    Message();
    explicit Message(Content *parent);
    ~Message() override;
};

} // namespace Letrova
