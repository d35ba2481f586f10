#ifdef TAVIMO_LOAD_ON_DEMAND

#include <cxxabi.h>

// poppler is loaded on first use, so the type information of the poppler
// classes the library derives from (its output device, its memory stream) is
// made here: types compare by their mangled names, so these equal poppler's own
// in every dynamic_cast and typeid.
#define TAVIMO_POPPLER_TYPE(variable, mangled, kind) \
    extern const __cxxabiv1::kind variable __asm__(mangled) __attribute__((visibility("hidden")));

TAVIMO_POPPLER_TYPE(streamType, "_ZTI6Stream", __class_type_info)
TAVIMO_POPPLER_TYPE(baseStreamType, "_ZTI10BaseStream", __si_class_type_info)
TAVIMO_POPPLER_TYPE(outputDevType, "_ZTI9OutputDev", __class_type_info)
TAVIMO_POPPLER_TYPE(textOutputDevType, "_ZTI13TextOutputDev", __si_class_type_info)

const __cxxabiv1::__class_type_info streamType("6Stream");
const __cxxabiv1::__si_class_type_info baseStreamType("10BaseStream", &streamType);
const __cxxabiv1::__class_type_info outputDevType("9OutputDev");
const __cxxabiv1::__si_class_type_info textOutputDevType("13TextOutputDev", &outputDevType);

#endif
