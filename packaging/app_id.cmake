# The reverse-DNS id names the desktop entry, icon and metadata alike.
# org.example is reserved for examples, so it claims no one's domain.
set(PAYLOG_APP_ID org.example.paylog)

# The sizes of the program's icon (icons/paylog-<size>.png): installed for the
# menu, and built into the program for its windows.
set(PAYLOG_ICON_SIZES 16 32 48 64 128 256)
