/* Reads an .ico, .cur or .ani through the Windows loader and prints what it made of
 * each image. A manual tool, run under Wine by check-written-files.sh; not part of
 * ./test.sh. Build: x86_64-w64-mingw32-gcc -municode -O2 -o iconcheck.exe iconcheck.c -lgdi32 -luser32
 *
 *   iconcheck.exe FILE
 *
 * For .ico / .cur, one line per directory entry (N from 0):
 *   entry N WxH bpp=B res=OK|FAIL load=OK|FAIL bitmap=WxH color=BITS hot=X,Y px[X,Y]=AARRGGBB/M x4
 * "res" is the entry's bytes given to CreateIconFromResourceEx, as a resource holds them;
 * "lookup=ID" shows only when LookupIconIdFromDirectoryEx, asked for the entry's size over
 * the file's directory made a resource group, picks another entry (IDs from 1); "load" is
 * LoadImageW(LR_LOADFROMFILE) at that size. The pixels are the centres of the four
 * quarters, read from the loaded image with GetDIBits as 32-bit top-down rows; when the
 * colour bitmap has no alpha of its own, alpha is 255 where the AND mask is clear and 0
 * where it is set. M is the AND mask's bit. For .ani, one line from LoadImageW and one from LoadCursorFromFileW,
 * each describing the first frame, and one line per step of the header: the step drawn
 * by DrawIconEx over white.
 * Exit status 1 on any refusal or read failure. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

static int failures;

static unsigned char *readWhole(const wchar_t *path, DWORD *size)
{
    HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return NULL;
    *size = GetFileSize(f, NULL);
    unsigned char *bytes = malloc(*size ? *size : 1);
    DWORD got = 0;
    if (!ReadFile(f, bytes, *size, &got, NULL) || got != *size) {
        free(bytes);
        bytes = NULL;
    }
    CloseHandle(f);
    return bytes;
}

/* Rows of a bitmap as 32-bit top-down pixels; NULL on failure. */
static DWORD *bitmapRows(HBITMAP bitmap, int width, int height)
{
    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    DWORD *rows = calloc((size_t)width * height, 4);
    HDC dc = GetDC(NULL);
    int lines = GetDIBits(dc, bitmap, 0, height, rows, &info, DIB_RGB_COLORS);
    ReleaseDC(NULL, dc);
    if (lines != height) {
        free(rows);
        return NULL;
    }
    return rows;
}

/* Describes a loaded icon or cursor: bitmap sizes, hot spot and the pixels asked for. */
static void describe(HICON icon)
{
    ICONINFO ii;
    if (!GetIconInfo(icon, &ii)) {
        printf(" info=FAIL");
        failures++;
        return;
    }
    BITMAP mask, color;
    memset(&color, 0, sizeof color);
    GetObjectW(ii.hbmMask, sizeof mask, &mask);
    if (ii.hbmColor)
        GetObjectW(ii.hbmColor, sizeof color, &color);
    int width = mask.bmWidth;
    int height = ii.hbmColor ? color.bmHeight : mask.bmHeight / 2;
    printf(" bitmap=%dx%d color=%d hot=%lu,%lu", width, height, ii.hbmColor ? color.bmBitsPixel : 1,
           ii.xHotspot, ii.yHotspot);

    DWORD *maskRows = bitmapRows(ii.hbmMask, width, mask.bmHeight);
    DWORD *colorRows = ii.hbmColor ? bitmapRows(ii.hbmColor, width, height) : NULL;
    if (!maskRows || (ii.hbmColor && !colorRows)) {
        printf(" pixels=FAIL");
        failures++;
    } else {
        int ownAlpha = 0;
        for (int i = 0; colorRows && i < width * height; i++)
            if (colorRows[i] >> 24)
                ownAlpha = 1;
        for (int p = 0; p < 4; p++) {
            int x = width * (1 + 2 * (p % 2)) / 4, y = height * (1 + 2 * (p / 2)) / 4;
            int masked = (maskRows[y * width + x] & 0xFFFFFF) != 0;
            DWORD argb;
            if (colorRows) {
                argb = colorRows[y * width + x];
                if (!ownAlpha)
                    argb = (argb & 0xFFFFFF) | (masked ? 0u : 0xFF000000u);
            } else {
                /* monochrome: colour is the XOR half below the AND half */
                argb = (maskRows[(y + height) * width + x] & 0xFFFFFF) | (masked ? 0u : 0xFF000000u);
            }
            printf(" px[%d,%d]=%08lX/%d", x, y, (unsigned long)argb, masked);
        }
    }
    free(maskRows);
    free(colorRows);
    DeleteObject(ii.hbmMask);
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
}

static void checkIconFile(const wchar_t *path, const unsigned char *bytes, DWORD size)
{
    if (size < 6) {
        printf("file too short\n");
        failures++;
        return;
    }
    int type = bytes[2] | bytes[3] << 8;
    int count = bytes[4] | bytes[5] << 8;
    BOOL isIcon = type == 1;
    if ((type != 1 && type != 2) || size < 6 + 16u * count) {
        printf("not an icon or cursor directory\n");
        failures++;
        return;
    }
    printf("%s count=%d\n", isIcon ? "icon" : "cursor", count);
    for (int i = 0; i < count; i++) {
        const unsigned char *e = bytes + 6 + 16 * i;
        int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        int bpp = isIcon ? (e[6] | e[7] << 8) : 0;
        DWORD length = e[8] | e[9] << 8 | e[10] << 16 | (DWORD)e[11] << 24;
        DWORD offset = e[12] | e[13] << 8 | e[14] << 16 | (DWORD)e[15] << 24;
        printf("entry %d %dx%d bpp=%d", i, w, h, bpp);

        /* The resource path: the group directory picks an entry by size, then the entry's
         * bytes (a cursor's prefixed by its hot spot, as in a resource) become the image. */
        BOOL resOk = FALSE;
        if (offset <= size && length <= size - offset) {
            unsigned char *group = malloc(6 + 14u * count);
            memcpy(group, bytes, 6);
            for (int j = 0; j < count; j++) {
                const unsigned char *s = bytes + 6 + 16 * j;
                unsigned char *d = group + 6 + 14 * j;
                if (isIcon) {
                    memcpy(d, s, 12);
                } else {
                    /* a cursor group entry holds width, height*2, planes, bits; the
                     * loader reads them back to match the size */
                    int ew = s[0] ? s[0] : 256, eh = s[1] ? s[1] : 256;
                    DWORD at = s[12] | s[13] << 8 | s[14] << 16 | (DWORD)s[15] << 24;
                    int bits = at <= size - 16 && bytes[at] == 40 ? bytes[at + 14] | bytes[at + 15] << 8 : 32;
                    d[0] = (unsigned char)ew; d[1] = (unsigned char)(ew >> 8);
                    d[2] = (unsigned char)(eh * 2); d[3] = (unsigned char)((eh * 2) >> 8);
                    d[4] = 1; d[5] = 0; d[6] = (unsigned char)bits; d[7] = 0;
                    DWORD n = (DWORD)(s[8] | s[9] << 8 | s[10] << 16 | (DWORD)s[11] << 24) + 4;
                    memcpy(d + 8, &n, 4);
                }
                d[12] = (unsigned char)(j + 1);
                d[13] = 0;
            }
            int id = LookupIconIdFromDirectoryEx(group, isIcon, w, h, LR_DEFAULTCOLOR);
            free(group);
            if (id != i + 1)
                printf(" lookup=%d", id);
            const unsigned char *entry = bytes + offset;
            unsigned char *res = NULL;
            DWORD resLength = length;
            if (!isIcon) {
                resLength = length + 4;
                res = malloc(resLength);
                res[0] = e[4]; res[1] = e[5]; res[2] = e[6]; res[3] = e[7];
                memcpy(res + 4, entry, length);
                entry = res;
            }
            HICON made = CreateIconFromResourceEx((PBYTE)entry, resLength, isIcon, 0x00030000, w, h, LR_DEFAULTCOLOR);
            free(res);
            if (made) {
                resOk = TRUE;
                DestroyIcon(made);
            }
        }
        printf(" res=%s", resOk ? "OK" : "FAIL");
        if (!resOk)
            failures++;

        HICON loaded = LoadImageW(NULL, path, isIcon ? IMAGE_ICON : IMAGE_CURSOR, w, h, LR_LOADFROMFILE);
        printf(" load=%s", loaded ? "OK" : "FAIL");
        if (loaded) {
            describe(loaded);
            if (isIcon)
                DestroyIcon(loaded);
            else
                DestroyCursor(loaded);
        } else {
            failures++;
        }
        printf("\n");
    }
}

/* Draws step `step` of an animated cursor over white and prints the quarters' centres. */
static void drawStep(HCURSOR cursor, int step, int width, int height)
{
    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = NULL;
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(dc, target);
    memset(bits, 0xFF, (size_t)width * height * 4);
    BOOL drawn = DrawIconEx(dc, 0, 0, cursor, width, height, step, NULL, DI_NORMAL);
    GdiFlush();
    printf("step %d drawn=%s", step, drawn ? "OK" : "FAIL");
    if (drawn) {
        const DWORD *pixels = bits;
        for (int p = 0; p < 4; p++) {
            int x = width * (1 + 2 * (p % 2)) / 4, y = height * (1 + 2 * (p / 2)) / 4;
            printf(" over-white[%d,%d]=%06lX", x, y, (unsigned long)(pixels[y * width + x] & 0xFFFFFF));
        }
    } else {
        failures++;
    }
    printf("\n");
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
}

static void checkAni(const wchar_t *path, const unsigned char *bytes, DWORD size)
{
    HCURSOR loaded = LoadImageW(NULL, path, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE);
    printf("ani LoadImageW=%s", loaded ? "OK" : "FAIL");
    if (loaded) {
        describe(loaded);
    } else {
        failures++;
    }
    printf("\n");
    /* every step, from the header's step count */
    int steps = 0;
    for (DWORD at = 12; at + 24 <= size; at++)
        if (!memcmp(bytes + at, "anih", 4)) {
            steps = bytes[at + 16] | bytes[at + 17] << 8;
            break;
        }
    if (loaded) {
        ICONINFO ii;
        BITMAP mask;
        if (GetIconInfo(loaded, &ii)) {
            GetObjectW(ii.hbmMask, sizeof mask, &mask);
            int height = ii.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
            for (int step = 0; step < steps; step++)
                drawStep(loaded, step, mask.bmWidth, height);
            DeleteObject(ii.hbmMask);
            if (ii.hbmColor)
                DeleteObject(ii.hbmColor);
        }
        DestroyCursor(loaded);
    }
    HCURSOR fromFile = LoadCursorFromFileW(path);
    printf("ani LoadCursorFromFileW=%s", fromFile ? "OK" : "FAIL");
    if (fromFile) {
        describe(fromFile);
        DestroyCursor(fromFile);
    } else {
        failures++;
    }
    printf("\n");
}

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: iconcheck FILE\n");
        return 2;
    }
    DWORD size = 0;
    unsigned char *bytes = readWhole(argv[1], &size);
    if (!bytes) {
        printf("cannot read file\n");
        return 1;
    }
    if (size >= 12 && !memcmp(bytes, "RIFF", 4) && !memcmp(bytes + 8, "ACON", 4))
        checkAni(argv[1], bytes, size);
    else
        checkIconFile(argv[1], bytes, size);
    free(bytes);
    fflush(stdout);
    return failures ? 1 : 0;
}
