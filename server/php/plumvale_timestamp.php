<?php
// The current Unix time in decimal seconds, and nothing else: no closing tag, so no stray
// newline. Never cached, or a proxy would hand out a stale time.
header('Content-Type: text/plain');
header('Cache-Control: no-store, max-age=0');
header('Expires: 0');
echo time();
