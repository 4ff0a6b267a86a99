// Our stand-in for the host application's plug-in SDK: the fmx classes a
// plug-in uses, as thin inline wrappers over the C functions of the host-side
// library (FMWrapper). Objects are created and owned by that library; a
// plug-in only ever holds pointers and references to them.
//
// Every call passes an error record that the host may set. After the call,
// Check() turns code 1 into std::bad_alloc and code 2 into std::exception.
#pragma once

#include <cstdint>
#include <exception>
#include <new>

#if defined(_WIN32)
#  if defined(FMWRAPPER_BUILD)
// One header serves both sides of the DLL: with FMWRAPPER_BUILD defined the declarations export
// the functions, without it they import them.
#    define FMWRAPPER_API __declspec(dllexport)
#  else
#    define FMWRAPPER_API __declspec(dllimport)
#  endif
#else
// Default visibility keeps these functions exported even from a build that hides its symbols with
// -fvisibility=hidden.
#  define FMWRAPPER_API __attribute__((visibility("default")))
#endif

namespace fmx {

using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using unichar16 = char16_t;
using errcode = int16;

// The C functions report failure through this record instead of throwing, so no exception has to
// cross the library boundary. The wrappers below make a fresh record for each call.
struct _fmxcpt {
    enum Code : int32 { kNoErr = 0, kBadAlloc = 1, kUnknown = 2 };

    int32 m_vers = 1;
    int32 m_code = kNoErr;

    // Must run before the call's answer is used, because a failed call still returns something,
    // such as null or 0. A code other than 1 and 2 passes without an exception.
    void Check() const
    {
        if (m_code == kBadAlloc)
            throw std::bad_alloc();
        if (m_code == kUnknown)
            throw std::exception();
    }
};

// Opaque host objects. Their layout is the host's.
class QuadChar;
class Text;
class Locale;
class FixPt;
class Data;
class DataVect;
class ExprEnv;

enum DataType : int32 { kDTText = 1, kDTNumber = 2 };
// The host-side library accepts only this encoding for 8-bit text; another value makes the
// assignment fail with kUnknown.
enum Encoding : int32 { kEncodingNative = 0 };
// The largest uint32, so that 0 stays free to mean a match at the very start.
inline constexpr uint32 kNotFound = 0xFFFFFFFFu;

using ExtPluginType = errcode (*)(int16 functionId, const ExprEnv& env, const DataVect& parms, Data& result);

}  // namespace fmx

// The host-side library.
extern "C" {
FMWRAPPER_API fmx::QuadChar* FMX_QuadCharCreate(char c0, char c1, char c2, char c3, fmx::_fmxcpt& x);
FMWRAPPER_API void FMX_QuadCharDelete(fmx::QuadChar* q, fmx::_fmxcpt& x);

FMWRAPPER_API fmx::Text* FMX_TextCreate(fmx::_fmxcpt& x);
FMWRAPPER_API void FMX_TextDelete(fmx::Text* t, fmx::_fmxcpt& x);
// Reads s up to its terminating zero; a null s sets kUnknown and leaves the text as it was.
FMWRAPPER_API void FMX_TextAssign(fmx::Text* t, const char* s, fmx::int32 encoding, fmx::_fmxcpt& x);
// The explicit length lets the bytes contain zeros and need no terminator. A null s is accepted
// only with length 0, which empties the text.
FMWRAPPER_API void FMX_TextAssignWithLength(fmx::Text* t, const char* s, fmx::uint32 length, fmx::int32 encoding,
                                            fmx::_fmxcpt& x);
FMWRAPPER_API void FMX_TextAssignUnicode(fmx::Text* t, const fmx::unichar16* s, fmx::_fmxcpt& x);
// Replaces t by part of other. The size is cut at the end of other: from "ABCDE", position 3 and
// size 10 give "DE". A position beyond the end empties t without an error.
FMWRAPPER_API void FMX_TextSetText(fmx::Text* t, const fmx::Text* other, fmx::uint32 position, fmx::uint32 size,
                                   fmx::_fmxcpt& x);
FMWRAPPER_API fmx::uint32 FMX_TextGetSize(const fmx::Text* t, fmx::_fmxcpt& x);
// Copies at most size units and writes no terminator, so the caller must add one if it needs it.
// With 5 units in the text, position 3 and size 10 copy 2 units; position 5 copies none; position
// 6 sets kUnknown.
FMWRAPPER_API void FMX_TextGetUnicode(const fmx::Text* t, fmx::unichar16* buffer, fmx::uint32 position,
                                      fmx::uint32 size, fmx::_fmxcpt& x);
FMWRAPPER_API fmx::uint32 FMX_TextFind(const fmx::Text* t, const fmx::Text* other, fmx::uint32 position,
                                       fmx::_fmxcpt& x);
// Deletes up to the end of the text if count reaches further. A position beyond the end changes
// nothing and is no error.
FMWRAPPER_API void FMX_TextDeleteText(fmx::Text* t, fmx::uint32 position, fmx::uint32 count, fmx::_fmxcpt& x);

FMWRAPPER_API fmx::FixPt* FMX_FixPtCreate(fmx::int32 value, fmx::int32 precision, fmx::_fmxcpt& x);
FMWRAPPER_API void FMX_FixPtDelete(fmx::FixPt* f, fmx::_fmxcpt& x);
FMWRAPPER_API void FMX_FixPtAssignInt(fmx::FixPt* f, fmx::int32 value, fmx::_fmxcpt& x);

// The answer points into the vector's own item, so it is valid only as long as the vector and must
// not be deleted. An index past the last item gives null and kUnknown.
FMWRAPPER_API const fmx::Text* FMX_DataVectAtAsText(const fmx::DataVect* v, fmx::uint32 index, fmx::_fmxcpt& x);
FMWRAPPER_API const fmx::Data* FMX_DataVectAt(const fmx::DataVect* v, fmx::uint32 index, fmx::_fmxcpt& x);

FMWRAPPER_API const fmx::Locale* FMX_DataGetLocale(const fmx::Data* d, fmx::_fmxcpt& x);
// The text's content is copied into d, so the plug-in may free t as soon as the call returns.
FMWRAPPER_API fmx::errcode FMX_DataSetAsText(fmx::Data* d, const fmx::Text* t, const fmx::Locale* l,
                                             fmx::int32 dataType, fmx::_fmxcpt& x);
FMWRAPPER_API fmx::errcode FMX_DataSetAsNumber(fmx::Data* d, const fmx::FixPt* f, fmx::int32 dataType,
                                               fmx::_fmxcpt& x);

// Name and prototype are copied. Registering the same plug-in id and function id again replaces
// the earlier entry and moves it to the end of the list.
FMWRAPPER_API fmx::errcode FMX_ExprEnvRegisterExternalFunction(const fmx::QuadChar* pluginId, fmx::int16 functionId,
                                                               const fmx::Text* name, const fmx::Text* prototype,
                                                               fmx::int16 minArgs, fmx::int16 maxArgs,
                                                               fmx::uint32 flags, fmx::ExtPluginType handler,
                                                               fmx::_fmxcpt& x);
FMWRAPPER_API fmx::errcode FMX_ExprEnvUnRegisterExternalFunction(const fmx::QuadChar* pluginId,
                                                                 fmx::int16 functionId, fmx::_fmxcpt& x);
}

namespace fmx {

class QuadChar {
public:
    QuadChar() = delete;
};

class Locale {
public:
    Locale() = delete;
};

// A Text has no members of its own: its address is the host object's address, and each method
// passes this on as the handle. Use it by pointer or reference only, since a copy by value would
// hold none of the text.
class Text {
public:
    Text() = delete;

    void Assign(const char* s, int32 encoding = kEncodingNative)
    {
        _fmxcpt x;
        FMX_TextAssign(this, s, encoding, x);
        x.Check();
    }
    void AssignWithLength(const char* s, uint32 length, int32 encoding = kEncodingNative)
    {
        _fmxcpt x;
        FMX_TextAssignWithLength(this, s, length, encoding, x);
        x.Check();
    }
    void AssignUnicode(const unichar16* s)
    {
        _fmxcpt x;
        FMX_TextAssignUnicode(this, s, x);
        x.Check();
    }
    void SetText(const Text& other, uint32 position, uint32 size)
    {
        _fmxcpt x;
        FMX_TextSetText(this, &other, position, size, x);
        x.Check();
    }
    uint32 GetSize() const
    {
        _fmxcpt x;
        const uint32 size = FMX_TextGetSize(this, x);
        // Without this check the 0 of a failed call would look like an empty text.
        x.Check();
        return size;
    }
    void GetUnicode(unichar16* buffer, uint32 position, uint32 size) const
    {
        _fmxcpt x;
        FMX_TextGetUnicode(this, buffer, position, size, x);
        x.Check();
    }
    // 0-based position of the first occurrence of other from position, or kNotFound.
    uint32 Find(const Text& other, uint32 position) const
    {
        _fmxcpt x;
        const uint32 found = FMX_TextFind(this, &other, position, x);
        // A failed search also answers kNotFound, so only the check tells it from a search without
        // a match.
        x.Check();
        return found;
    }
    void DeleteText(uint32 position, uint32 count)
    {
        _fmxcpt x;
        FMX_TextDeleteText(this, position, count, x);
        x.Check();
    }
};

class FixPt {
public:
    FixPt() = delete;

    void AssignInt(int32 value)
    {
        _fmxcpt x;
        FMX_FixPtAssignInt(this, value, x);
        x.Check();
    }
};

class Data {
public:
    Data() = delete;

    const Locale& GetLocale() const
    {
        _fmxcpt x;
        const Locale* locale = FMX_DataGetLocale(this, x);
        // The pointer is null after a failure, so the check has to come before the dereference.
        x.Check();
        return *locale;
    }
    // Failure can arrive in two ways: as an exception from the error record, or as the returned
    // errcode, which the caller has to look at itself.
    errcode SetAsText(const Text& text, const Locale& locale, int32 dataType = kDTText)
    {
        _fmxcpt x;
        const errcode answer = FMX_DataSetAsText(this, &text, &locale, dataType, x);
        x.Check();
        return answer;
    }
    void SetAsNumber(const FixPt& number, int32 dataType = kDTNumber)
    {
        _fmxcpt x;
        FMX_DataSetAsNumber(this, &number, dataType, x);
        x.Check();
    }
};

class DataVect {
public:
    DataVect() = delete;

    const Text& AtAsText(uint32 index) const
    {
        _fmxcpt x;
        const Text* text = FMX_DataVectAtAsText(this, index, x);
        x.Check();
        return *text;
    }
    const Data& At(uint32 index) const
    {
        _fmxcpt x;
        const Data* data = FMX_DataVectAt(this, index, x);
        x.Check();
        return *data;
    }
};

class ExprEnv {
public:
    ExprEnv() = delete;

    // Static, so a plug-in can register without having an ExprEnv object, for instance while it
    // starts.
    static errcode RegisterExternalFunction(const QuadChar& pluginId, int16 functionId, const Text& name,
                                            const Text& prototype, int16 minArgs, int16 maxArgs, uint32 flags,
                                            ExtPluginType handler)
    {
        _fmxcpt x;
        const errcode answer = FMX_ExprEnvRegisterExternalFunction(&pluginId, functionId, &name, &prototype, minArgs,
                                                                   maxArgs, flags, handler, x);
        x.Check();
        return answer;
    }
    static errcode UnRegisterExternalFunction(const QuadChar& pluginId, int16 functionId)
    {
        _fmxcpt x;
        const errcode answer = FMX_ExprEnvUnRegisterExternalFunction(&pluginId, functionId, x);
        x.Check();
        return answer;
    }
};

// Owners that delete their host object at the end of their scope.
template <typename T, void (*Delete)(T*, _fmxcpt&)>
class AutoPtr {
public:
    // A copy would hold the same pointer, and the host object would then be deleted twice.
    AutoPtr(const AutoPtr&) = delete;
    AutoPtr& operator=(const AutoPtr&) = delete;
    ~AutoPtr()
    {
        // Delete needs a record to write to, but it is not checked: a destructor is noexcept by
        // default, so a throw here would end the program.
        _fmxcpt x;
        if (object_)
            Delete(object_, x);  // a failure to free is not worth a throw
    }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    T* get() const { return object_; }

protected:
    // Takes ownership of object. Protected, so that owners are made through the derived classes,
    // which pair each create function with its delete function.
    explicit AutoPtr(T* object) : object_(object) {}

private:
    T* object_;
};

class QuadCharAutoPtr : public AutoPtr<QuadChar, FMX_QuadCharDelete> {
public:
    QuadCharAutoPtr(char c0, char c1, char c2, char c3) : AutoPtr(make(c0, c1, c2, c3)) {}

private:
    // Static because it runs before the base class is constructed. If Check throws, no owner
    // exists yet and no destructor runs, which is right because a failed create has returned no
    // object.
    static QuadChar* make(char c0, char c1, char c2, char c3)
    {
        _fmxcpt x;
        QuadChar* q = FMX_QuadCharCreate(c0, c1, c2, c3, x);
        x.Check();
        return q;
    }
};

class TextAutoPtr : public AutoPtr<Text, FMX_TextDelete> {
public:
    TextAutoPtr() : AutoPtr(make()) {}

private:
    static Text* make()
    {
        _fmxcpt x;
        Text* t = FMX_TextCreate(x);
        x.Check();
        return t;
    }
};

class FixPtAutoPtr : public AutoPtr<FixPt, FMX_FixPtDelete> {
public:
    // The value is a whole number; the precision is set here and AssignInt leaves it unchanged.
    FixPtAutoPtr(int32 value = 0, int32 precision = 16) : AutoPtr(make(value, precision)) {}

private:
    static FixPt* make(int32 value, int32 precision)
    {
        _fmxcpt x;
        FixPt* f = FMX_FixPtCreate(value, precision, x);
        x.Check();
        return f;
    }
};

}  // namespace fmx
