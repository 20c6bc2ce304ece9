#pragma once
// The image libraries an add-on application fills through the C-level interface:
// named libraries of named images, each with its type number and the file it came
// from. The interface object of each document owns one; its image operations call
// it. Names compare without regard to case; nothing is written to disk.

#include <map>
#include <memory>

class CTqImages
{
public:
    CTqImages();
    ~CTqImages();
    CTqImages(const CTqImages&) = delete;
    CTqImages& operator=(const CTqImages&) = delete;

    // The type image was added to library with; 0 when the library holds no such image.
    unsigned short ZVLB_GetImageType(const wchar_t* library, const wchar_t* image) const;
    // Adds image (or replaces it) in library, which is made on first use, from the
    // readable file with type (1 or more): 5100, -5001 for an empty name, a file that
    // cannot be read or type 0.
    int ZVLB_AddImageLib(const wchar_t* library, const wchar_t* image, const wchar_t* file,
                         unsigned short type);
    // Removes image from library (an emptied library goes too): 5100, -5001 when the
    // library holds no such image.
    int ZVLB_DelImageLib(const wchar_t* library, const wchar_t* image);

private:
    struct Libraries;
    std::unique_ptr<Libraries> m_libraries;
};
