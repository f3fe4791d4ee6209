// Ids of the small resource script the rcc tests read.
#define IDD_SMALL 300
#define IDC_NAME 1001
#define IDC_KIND (IDC_NAME + 1)
#define IDS_HELLO 61
#define IDC_CAST ((HWND)3)
