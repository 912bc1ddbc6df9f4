#!/usr/bin/env python3
"""Writes the level tutorial's content: the big and small guide panels and
their two older windows, the scene's guide hints, the girl beside the board
with her sweat drop, the decorative elves, their skeleton descriptions and
placeholder pictures, the guide pictures of every level with a big guide
panel, and the tutorial's texts in every language (one block at the end of
resources/Data/Language.txt).

Run from anywhere:  python3 tools/make_guide_content.py
Re-running rewrites the files exactly.
"""
import json
from pathlib import Path

from make_level_start_templates import image, node, text

RESOURCES = Path(__file__).resolve().parent.parent / "resources"
PREFABS = RESOURCES / "Prefabs"
BROWN = "#5A3214FF"
CREAM = "#F6E7C8FF"
ABOUT = "written by tools/make_guide_content.py"

# The levels whose tutorial opens the big panel (level 401 shows the same
# one-step guide as 501) and those that open the small one.
BIG_PANEL_LEVELS = [1, 2, 5, 11, 16, 18, 21, 24, 27, 28, 41, 44, 46, 51, 56, 76, 81, 101, 126, 151, 301, 401, 501]
SMALL_PANEL_LEVELS = [3, 4, 5, 6, 11, 12, 14, 24, 27, 41, 44]

# Column order of the language table.
LANGUAGES = ["English", "Simplified_Chinese", "French", "German", "Japanese", "Korean", "Spanish", "Portuguese",
             "Russian", "Thai", "Traditional_Chinese"]

NEW_BUBBLE = ["A new kind of bubble joins the board. Pop it and see what it does!",
              "新的泡泡出现了！消除它，看看它有什么作用！",
              "Une nouvelle bulle arrive ! Éclate-la pour voir ce qu'elle fait !",
              "Eine neue Blasenart ist da! Lass sie platzen und sieh, was sie tut!",
              "新しいバブルが登場！割ってどうなるか見てみよう！",
              "새로운 버블이 나타났어요! 터뜨려서 어떤 효과인지 확인해 보세요!",
              "¡Llega un nuevo tipo de burbuja! ¡Explótala y mira lo que hace!",
              "Um novo tipo de bolha chegou! Estoure-a e veja o que ela faz!",
              "Появился новый пузырь! Лопни его и посмотри, что он делает!",
              "มีฟองสบู่แบบใหม่มาแล้ว! ลองยิงแตกแล้วดูว่ามันทำอะไรได้!",
              "新的泡泡出現了！消除它，看看它有什麼作用！"]

TEXTS = {
    "GuideMaxTitle": ["How to play", "玩法教学", "Comment jouer", "So wird gespielt", "遊び方", "게임 방법",
                      "Cómo jugar", "Como jogar", "Как играть", "วิธีเล่น", "玩法教學"],
    "GuideMaxNext": ["Got it", "知道了", "Compris", "Verstanden", "わかった", "알겠어요", "Entendido", "Entendi",
                     "Понятно", "เข้าใจแล้ว", "知道了"],
    "GuideMaxRemark1": [
        "Drag to aim and release to shoot. Match 3 bubbles of one colour to pop them.",
        "拖动瞄准，松手发射。3个同色泡泡连在一起就会消除。",
        "Glisse pour viser, relâche pour tirer. Relie 3 bulles d'une couleur pour les éclater.",
        "Ziehen zum Zielen, loslassen zum Schießen. 3 gleichfarbige Blasen platzen.",
        "ドラッグでねらって、離して発射。同じ色を3つそろえると割れるよ。",
        "드래그해서 조준하고 손을 떼면 발사! 같은 색 3개를 맞추면 터져요.",
        "Arrastra para apuntar y suelta para disparar. Junta 3 burbujas del mismo color.",
        "Arraste para mirar e solte para atirar. Junte 3 bolhas da mesma cor.",
        "Тяни, чтобы прицелиться, отпусти для выстрела. Собери 3 пузыря одного цвета.",
        "ลากเพื่อเล็ง ปล่อยเพื่อยิง จับคู่ฟองสีเดียวกัน 3 ลูกเพื่อให้แตก",
        "拖動瞄準，鬆手發射。3個同色泡泡連在一起就會消除。"],
    "GuideMaxRemark2": [
        "Free the elves trapped in the bubbles to win the level.",
        "解救被困在泡泡里的小精灵，就能过关。",
        "Libère les elfes prisonniers des bulles pour gagner le niveau.",
        "Befreie die Elfen aus den Blasen, um das Level zu schaffen.",
        "バブルに閉じこめられた妖精を助けるとクリア！",
        "버블에 갇힌 요정들을 구하면 레벨 클리어!",
        "Libera a los elfos atrapados en las burbujas para ganar el nivel.",
        "Liberte os elfos presos nas bolhas para vencer o nível.",
        "Освободи эльфов из пузырей, чтобы пройти уровень.",
        "ช่วยเอลฟ์ที่ติดอยู่ในฟองเพื่อผ่านด่าน",
        "解救被困在泡泡裡的小精靈，就能過關。"],
    "GuideMaxRemark5": [
        "A full bucket holds a power. Tap it to put the power on your next bubble.",
        "装满的木桶拥有神奇力量，点击它，下一个泡泡就会获得这种力量。",
        "Un seau plein contient un pouvoir. Touche-le pour le donner à ta prochaine bulle.",
        "Ein voller Eimer hat eine Kraft. Tippe ihn an, um sie deiner nächsten Blase zu geben.",
        "いっぱいになったバケツには力があるよ。タップすると次のバブルに力が宿る。",
        "가득 찬 양동이에는 힘이 있어요. 탭하면 다음 버블에 힘이 실려요.",
        "Un cubo lleno guarda un poder. Tócalo para dárselo a tu próxima burbuja.",
        "Um balde cheio guarda um poder. Toque nele para passá-lo à próxima bolha.",
        "Полное ведро хранит силу. Нажми на него, чтобы передать её следующему пузырю.",
        "ถังที่เต็มมีพลังพิเศษ แตะเพื่อใส่พลังให้ฟองลูกถัดไป",
        "裝滿的木桶擁有神奇力量，點擊它，下一個泡泡就會獲得這種力量。"],
    "GuideMaxRemark11": [
        "Bubbles that fall into a bucket charge it. This bucket is full: tap it!",
        "掉进木桶的泡泡会为它充能。这个木桶满了，点它！",
        "Les bulles qui tombent dans un seau le chargent. Celui-ci est plein : touche-le !",
        "Blasen, die in einen Eimer fallen, laden ihn auf. Dieser ist voll: tippe ihn an!",
        "バケツに落ちたバブルで力がたまるよ。満タンになったらタップ！",
        "양동이에 떨어진 버블이 힘을 채워요. 가득 찼으니 탭하세요!",
        "Las burbujas que caen en un cubo lo cargan. ¡Este está lleno: tócalo!",
        "As bolhas que caem num balde o carregam. Este está cheio: toque nele!",
        "Пузыри, упавшие в ведро, заряжают его. Это ведро полное — нажми!",
        "ฟองที่ตกลงในถังจะชาร์จพลัง ถังนี้เต็มแล้ว แตะเลย!",
        "掉進木桶的泡泡會為它充能。這個木桶滿了，點它！"],
    "GuideMaxRemark16": [
        "The long aim line shows where your shot will bounce and land.",
        "超长瞄准线会显示泡泡的反弹路线和落点。",
        "La longue ligne de visée montre où ta bulle rebondit et se pose.",
        "Die lange Ziellinie zeigt, wo dein Schuss abprallt und landet.",
        "長いガイド線で、跳ね返りと着地点が見えるよ。",
        "긴 조준선으로 튕기는 길과 떨어질 곳을 볼 수 있어요.",
        "La línea de mira larga muestra dónde rebota y cae tu disparo.",
        "A linha de mira longa mostra onde o tiro quica e para.",
        "Длинная линия прицела показывает, куда отскочит и попадёт выстрел.",
        "เส้นเล็งยาวจะบอกว่าฟองจะเด้งและตกที่ไหน",
        "超長瞄準線會顯示泡泡的反彈路線和落點。"],
    "GuideMaxRemark18": [
        "Bubbles that lose their hold fall. Pop the ones above to drop many at once!",
        "失去支撑的泡泡会掉落。消除上方的泡泡，一次掉落一大片！",
        "Les bulles sans appui tombent. Éclate celles du dessus pour en faire tomber beaucoup !",
        "Blasen ohne Halt fallen. Lass die oberen platzen, damit viele auf einmal fallen!",
        "支えを失ったバブルは落ちるよ。上を割ってまとめて落とそう！",
        "붙잡을 곳이 없는 버블은 떨어져요. 위쪽을 터뜨려 한꺼번에 떨어뜨려요!",
        "Las burbujas sin apoyo caen. ¡Explota las de arriba para tirar muchas a la vez!",
        "Bolhas sem apoio caem. Estoure as de cima para derrubar muitas de uma vez!",
        "Пузыри без опоры падают. Лопни верхние, чтобы сбросить много сразу!",
        "ฟองที่ไม่มีที่ยึดจะร่วง ยิงฟองด้านบนให้ร่วงทีละเยอะ ๆ!",
        "失去支撐的泡泡會掉落。消除上方的泡泡，一次掉落一大片！"],
    "GuideMaxRemark21": [
        "Stuck? Tap the bomb to blast the bubbles around where it lands.",
        "遇到难关？点击炸弹，炸掉落点周围的泡泡。",
        "Bloqué ? Touche la bombe pour faire exploser les bulles autour de son impact.",
        "Festgefahren? Tippe die Bombe an, sie sprengt die Blasen um ihren Einschlag.",
        "困ったら爆弾をタップ！着地点のまわりのバブルを吹き飛ばすよ。",
        "막혔나요? 폭탄을 탭하면 떨어진 곳 주변 버블이 터져요.",
        "¿Atascado? Toca la bomba para volar las burbujas donde caiga.",
        "Travou? Toque na bomba para explodir as bolhas onde ela cair.",
        "Застрял? Нажми на бомбу — она взорвёт пузыри вокруг места попадания.",
        "ติดอยู่ใช่ไหม? แตะระเบิดเพื่อระเบิดฟองรอบจุดที่ตก",
        "遇到難關？點擊炸彈，炸掉落點周圍的泡泡。"],
    "GuideMaxRemark24": [
        "Catch falling bubbles to fill the buckets, then tap a full bucket for its power.",
        "接住掉落的泡泡来装满木桶，再点击装满的木桶使用它的力量。",
        "Attrape les bulles qui tombent pour remplir les seaux, puis touche un seau plein.",
        "Fange fallende Blasen, um die Eimer zu füllen, und tippe dann einen vollen an.",
        "落ちるバブルでバケツをいっぱいにして、満タンのバケツをタップ！",
        "떨어지는 버블로 양동이를 채우고, 가득 찬 양동이를 탭하세요.",
        "Atrapa las burbujas que caen para llenar los cubos y toca uno lleno.",
        "Pegue as bolhas que caem para encher os baldes e toque num balde cheio.",
        "Лови падающие пузыри, чтобы наполнить вёдра, и нажми на полное ведро.",
        "รับฟองที่ร่วงลงมาให้ถังเต็ม แล้วแตะถังที่เต็มเพื่อใช้พลัง",
        "接住掉落的泡泡來裝滿木桶，再點擊裝滿的木桶使用它的力量。"],
    "GuideMaxRemark27": [
        "Every bucket has its own power: lightning, fire and wood. Try them all!",
        "每个木桶都有自己的力量：闪电、火焰和木头。都试试吧！",
        "Chaque seau a son pouvoir : foudre, feu et bois. Essaie-les tous !",
        "Jeder Eimer hat seine Kraft: Blitz, Feuer und Holz. Probiere alle aus!",
        "バケツごとに力がちがうよ：かみなり、ほのお、木。ぜんぶ試そう！",
        "양동이마다 힘이 달라요: 번개, 불, 나무. 모두 써 보세요!",
        "Cada cubo tiene su poder: rayo, fuego y madera. ¡Pruébalos todos!",
        "Cada balde tem seu poder: raio, fogo e madeira. Experimente todos!",
        "У каждого ведра своя сила: молния, огонь и дерево. Попробуй все!",
        "แต่ละถังมีพลังของตัวเอง: สายฟ้า ไฟ และไม้ ลองใช้ให้ครบ!",
        "每個木桶都有自己的力量：閃電、火焰和木頭。都試試吧！"],
    "GuideMaxRemark28": [
        "A third ready bubble gives you more choice for every shot.",
        "第三个待发泡泡让你每次发射都有更多选择。",
        "Une troisième bulle prête t'offre plus de choix à chaque tir.",
        "Eine dritte Blase im Vorrat gibt dir bei jedem Schuss mehr Auswahl.",
        "3つ目の待機バブルで、発射のたびに選べる色が増えるよ。",
        "세 번째 대기 버블로 매번 더 많이 고를 수 있어요.",
        "Una tercera burbuja preparada te da más opciones en cada disparo.",
        "Uma terceira bolha pronta dá mais escolha a cada tiro.",
        "Третий пузырь в запасе даёт больше выбора при каждом выстреле.",
        "ฟองสำรองลูกที่สามช่วยให้เลือกได้มากขึ้นทุกครั้งที่ยิง",
        "第三個待發泡泡讓你每次發射都有更多選擇。"],
    "GuideMaxRemark41": [
        "Fill the bucket with falling bubbles to use its power again and again.",
        "用掉落的泡泡装满木桶，就能一次又一次使用它的力量。",
        "Remplis le seau avec les bulles qui tombent pour réutiliser son pouvoir.",
        "Fülle den Eimer mit fallenden Blasen, um seine Kraft immer wieder zu nutzen.",
        "落ちるバブルでバケツを満タンにすれば、何度でも力を使えるよ。",
        "떨어지는 버블로 양동이를 채우면 힘을 계속 쓸 수 있어요.",
        "Llena el cubo con burbujas que caen para usar su poder una y otra vez.",
        "Encha o balde com bolhas que caem para usar o poder de novo e de novo.",
        "Наполняй ведро падающими пузырями, чтобы снова и снова пользоваться его силой.",
        "เติมถังด้วยฟองที่ร่วงลงมาเพื่อใช้พลังได้ซ้ำแล้วซ้ำอีก",
        "用掉落的泡泡裝滿木桶，就能一次又一次使用它的力量。"],
    "GuideMaxRemark44": [
        "Four buckets, four powers: lightning, fire, wood and ice.",
        "四个木桶，四种力量：闪电、火焰、木头和冰。",
        "Quatre seaux, quatre pouvoirs : foudre, feu, bois et glace.",
        "Vier Eimer, vier Kräfte: Blitz, Feuer, Holz und Eis.",
        "4つのバケツに4つの力：かみなり、ほのお、木、こおり。",
        "양동이 네 개, 힘 네 가지: 번개, 불, 나무, 얼음.",
        "Cuatro cubos, cuatro poderes: rayo, fuego, madera y hielo.",
        "Quatro baldes, quatro poderes: raio, fogo, madeira e gelo.",
        "Четыре ведра — четыре силы: молния, огонь, дерево и лёд.",
        "สี่ถัง สี่พลัง: สายฟ้า ไฟ ไม้ และน้ำแข็ง",
        "四個木桶，四種力量：閃電、火焰、木頭和冰。"],
    "GuideMaxRemark46": [
        "The magic sword cuts straight through a whole line of bubbles.",
        "魔法剑能笔直地劈开一整排泡泡。",
        "L'épée magique tranche tout droit une ligne entière de bulles.",
        "Das Zauberschwert schneidet geradewegs durch eine ganze Blasenreihe.",
        "魔法の剣はバブルの列をまっすぐ切りさくよ。",
        "마법 검은 버블 한 줄을 곧장 베어 버려요.",
        "La espada mágica atraviesa en línea recta toda una fila de burbujas.",
        "A espada mágica corta em linha reta uma fileira inteira de bolhas.",
        "Волшебный меч разрубает целый ряд пузырей по прямой.",
        "ดาบวิเศษฟันทะลุฟองเป็นแนวตรงทั้งแถว",
        "魔法劍能筆直地劈開一整排泡泡。"],
    "GuideMaxRemark56": [
        "Tap the magic elf: it helps you with the trickiest shots.",
        "点击魔法精灵，它会帮你打出最难的一击。",
        "Touche l'elfe magique : il t'aide pour les tirs les plus difficiles.",
        "Tippe die Zauberelfe an: Sie hilft dir bei den kniffligsten Schüssen.",
        "魔法の妖精をタップ！むずかしいショットを助けてくれるよ。",
        "마법 요정을 탭하세요. 어려운 샷을 도와줘요.",
        "Toca al elfo mágico: te ayuda con los disparos más difíciles.",
        "Toque no elfo mágico: ele ajuda nos tiros mais difíceis.",
        "Нажми на волшебного эльфа — он поможет с самыми трудными выстрелами.",
        "แตะเอลฟ์วิเศษ แล้วมันจะช่วยยิงลูกที่ยากที่สุด",
        "點擊魔法精靈，它會幫你打出最難的一擊。"],
    "GuideMaxRemark81": [
        "The bucket booster fills a bucket before the level starts.",
        "木桶道具会在关卡开始前装满一个木桶。",
        "Le bonus seau remplit un seau avant le début du niveau.",
        "Der Eimer-Booster füllt einen Eimer, bevor das Level beginnt.",
        "バケツのアイテムで、スタート前にバケツが1つ満タンになるよ。",
        "양동이 부스터는 레벨 시작 전에 양동이 하나를 채워요.",
        "El potenciador de cubo llena un cubo antes de empezar el nivel.",
        "O reforço de balde enche um balde antes de o nível começar.",
        "Бонус ведра наполняет одно ведро до начала уровня.",
        "บูสเตอร์ถังจะเติมถังหนึ่งใบให้เต็มก่อนเริ่มด่าน",
        "木桶道具會在關卡開始前裝滿一個木桶。"],
    "GuideMin1Remark3": [
        "Tap here to swap your bubbles.", "点击这里交换泡泡。", "Touche ici pour échanger tes bulles.",
        "Tippe hier, um deine Blasen zu tauschen.", "ここをタップしてバブルを入れかえよう。",
        "여기를 탭해 버블을 바꿔요.", "Toca aquí para cambiar tus burbujas.", "Toque aqui para trocar as bolhas.",
        "Нажми сюда, чтобы поменять пузыри.", "แตะตรงนี้เพื่อสลับฟอง", "點擊這裡交換泡泡。"],
    "GuideMin1Remark4": [
        "Bounce your shot off the wall!", "让泡泡碰墙反弹！", "Fais rebondir ta bulle sur le mur !",
        "Lass deinen Schuss von der Wand abprallen!", "壁に当てて跳ね返そう！", "벽에 튕겨서 쏴 보세요!",
        "¡Haz rebotar tu disparo en la pared!", "Faça o tiro quicar na parede!", "Отрази выстрел от стены!",
        "ยิงให้เด้งกำแพง!", "讓泡泡碰牆反彈！"],
    "GuideMin1Remark5": [
        "Drop bubbles into the buckets below.", "让泡泡掉进下方的木桶。", "Fais tomber des bulles dans les seaux.",
        "Lass Blasen in die Eimer unten fallen.", "バブルを下のバケツに落とそう。", "버블을 아래 양동이에 떨어뜨려요.",
        "Deja caer burbujas en los cubos de abajo.", "Derrube bolhas nos baldes lá embaixo.",
        "Сбрасывай пузыри в вёдра внизу.", "ทำให้ฟองร่วงลงถังด้านล่าง", "讓泡泡掉進下方的木桶。"],
    "GuideMin2Remark5": [
        "The bucket is full. Tap it!", "木桶满了，点击它！", "Le seau est plein. Touche-le !",
        "Der Eimer ist voll. Tippe ihn an!", "バケツが満タン！タップしよう！", "양동이가 가득 찼어요. 탭하세요!",
        "El cubo está lleno. ¡Tócalo!", "O balde está cheio. Toque nele!", "Ведро полное. Нажми на него!",
        "ถังเต็มแล้ว แตะเลย!", "木桶滿了，點擊它！"],
    "GuideMin1Remark6": [
        "Drop many bubbles at once for a big score!", "一次掉落很多泡泡，得分更高！",
        "Fais tomber beaucoup de bulles d'un coup pour un gros score !",
        "Lass viele Blasen auf einmal fallen für viele Punkte!", "まとめて落とすと高得点！",
        "한 번에 많이 떨어뜨리면 고득점!", "¡Tira muchas burbujas a la vez para sumar más puntos!",
        "Derrube muitas bolhas de uma vez para pontuar mais!", "Сбрось много пузырей разом — получишь больше очков!",
        "ทำให้ฟองร่วงทีละเยอะ ๆ เพื่อคะแนนสูง!", "一次掉落很多泡泡，得分更高！"],
    "GuideMin1Remark11": [
        "Fill a bucket with falling bubbles.", "用掉落的泡泡装满木桶。", "Remplis un seau avec les bulles qui tombent.",
        "Fülle einen Eimer mit fallenden Blasen.", "落ちるバブルでバケツをいっぱいにしよう。",
        "떨어지는 버블로 양동이를 채워요.", "Llena un cubo con burbujas que caen.", "Encha um balde com bolhas que caem.",
        "Наполни ведро падающими пузырями.", "เติมถังด้วยฟองที่ร่วงลงมา", "用掉落的泡泡裝滿木桶。"],
    "GuideMin1Remark12": [
        "Pop the bubbles that hold the others up.", "消除托住其他泡泡的那几个。",
        "Éclate les bulles qui retiennent les autres.", "Lass die Blasen platzen, die die anderen halten.",
        "ほかを支えているバブルを割ろう。", "다른 버블을 붙잡고 있는 버블을 터뜨려요.",
        "Explota las burbujas que sujetan a las demás.", "Estoure as bolhas que seguram as outras.",
        "Лопни пузыри, на которых держатся остальные.", "ยิงฟองที่ยึดฟองอื่นไว้", "消除托住其他泡泡的那幾個。"],
    "GuideMin1Remark14": [
        "Tap the glowing buckets to use their powers.", "点击发光的木桶，使用它们的力量。",
        "Touche les seaux brillants pour utiliser leurs pouvoirs.", "Tippe die leuchtenden Eimer an, um ihre Kräfte zu nutzen.",
        "光っているバケツをタップして力を使おう。", "빛나는 양동이를 탭해 힘을 써요.",
        "Toca los cubos brillantes para usar sus poderes.", "Toque nos baldes brilhantes para usar seus poderes.",
        "Нажми на светящиеся вёдра, чтобы применить их силу.", "แตะถังที่เรืองแสงเพื่อใช้พลัง",
        "點擊發光的木桶，使用它們的力量。"],
    "GuideMin1Remark24": [
        "Shoot to drop bubbles into the buckets.", "发射泡泡，让它们掉进木桶。",
        "Tire pour faire tomber des bulles dans les seaux.", "Schieße, damit Blasen in die Eimer fallen.",
        "発射してバブルをバケツに落とそう。", "쏴서 버블을 양동이에 떨어뜨려요.",
        "Dispara para que caigan burbujas en los cubos.", "Atire para derrubar bolhas nos baldes.",
        "Стреляй, чтобы пузыри падали в вёдра.", "ยิงเพื่อให้ฟองร่วงลงถัง", "發射泡泡，讓它們掉進木桶。"],
    "GuideMin1Remark27": [
        "Tap each glowing bucket.", "依次点击每个发光的木桶。", "Touche chaque seau brillant.",
        "Tippe jeden leuchtenden Eimer an.", "光っているバケツを1つずつタップしよう。", "빛나는 양동이를 하나씩 탭해요.",
        "Toca cada cubo brillante.", "Toque em cada balde brilhante.", "Нажми на каждое светящееся ведро.",
        "แตะถังที่เรืองแสงทีละใบ", "依次點擊每個發光的木桶。"],
    "GuideMin1Remark41": [
        "Fill the bucket with falling bubbles.", "用掉落的泡泡装满这个木桶。", "Remplis le seau avec les bulles qui tombent.",
        "Fülle den Eimer mit fallenden Blasen.", "落ちるバブルでバケツを満タンにしよう。", "떨어지는 버블로 양동이를 채워요.",
        "Llena el cubo con burbujas que caen.", "Encha o balde com bolhas que caem.", "Наполни ведро падающими пузырями.",
        "เติมถังใบนี้ด้วยฟองที่ร่วงลงมา", "用掉落的泡泡裝滿這個木桶。"],
    "GuideMin1Remark44": [
        "Tap each glowing bucket to try its power.", "点击每个发光的木桶，试试它的力量。",
        "Touche chaque seau brillant pour essayer son pouvoir.", "Tippe jeden leuchtenden Eimer an und probiere seine Kraft.",
        "光っているバケツをタップして力を試そう。", "빛나는 양동이를 탭해 힘을 시험해 봐요.",
        "Toca cada cubo brillante para probar su poder.", "Toque em cada balde brilhante para testar o poder.",
        "Нажми на каждое светящееся ведро и испытай его силу.", "แตะถังที่เรืองแสงแต่ละใบเพื่อลองพลัง",
        "點擊每個發光的木桶，試試它的力量。"],
    "GuideMinBossRemark": [
        "Hit the boss with your bubbles! Tap to begin.", "用泡泡打败首领！点击开始。",
        "Frappe le boss avec tes bulles ! Touche pour commencer.", "Triff den Boss mit deinen Blasen! Tippe zum Start.",
        "バブルでボスをやっつけよう！タップしてスタート。", "버블로 보스를 맞혀요! 탭해서 시작하세요.",
        "¡Golpea al jefe con tus burbujas! Toca para empezar.", "Acerte o chefe com suas bolhas! Toque para começar.",
        "Бей босса пузырями! Нажми, чтобы начать.", "ยิงฟองใส่บอส! แตะเพื่อเริ่ม",
        "用泡泡打敗首領！點擊開始。"],
}
for generic in (51, 76, 101, 126, 151, 301, 401, 501):
    TEXTS[f"GuideMaxRemark{generic}"] = NEW_BUBBLE

# ---- templates


def button(name, pos, size, color, children):
    return node(name, pos, size, [image(color=color, raycast=True), "Button"], children)


def big_panel():
    top = [
        node("GuideMaxTitle", (0, 330), (700, 100), [text("", 60, outline="#7A3B00FF")]),
        node("GuideImage", (0, 90), (592, 283), [image("Img/guide/guide_bubble_level1")]),
        node("Image", (0, -170), (720, 180), [image(color="#EBD3A5FF")], [
            node("GuideMaxRemark", None, (680, 160), [text("", 36, BROWN)])]),
        node("Image1", (0, 255), (620, 8), [image(color="#D98C3AFF")]),
        button("Close", (370, 360), (100, 100), "#D9432FFF", [node("X", None, (100, 100), [text("X", 56)])]),
        button("NextBtn2", (0, -350), (400, 130), "#3FA34DFF", [
            node("NextText", None, (380, 110), [text("", 52, outline="#1E5A14FF")])]),
    ]
    return {"about": "The big guide panel: " + ABOUT, "name": "GuideMaxUIPanel", "size": [1080, 1920],
            "components": ["CanvasGroup"], "behaviour": "GuideMaxUIPanel",
            "children": [node("mask", None, (1080, 1920), [image(color="#00000099", raycast=True)]),
                         node("Panel", None, (860, 880), None, [node("Top", None, (860, 880), [image(color=CREAM)],
                                                                     top)])]}


def small_panel():
    top = [
        node("Image", (-330, 0), (54, 70), [image("Img/guide/guide_arrow")]),
        node("GuideMinRemark", (50, 0), (640, 120), [text("", 40, BROWN)]),
    ]
    return {"about": "The small guide panel: " + ABOUT, "name": "GuideMinUIPanel", "size": [1080, 1920],
            "components": [{"type": "CanvasGroup", "blocksRaycasts": False}], "behaviour": "GuideMinUIPanel",
            "children": [node("mask", None, (1080, 1920), [image(color="#00000060")]),
                         node("Panel", (0, 260), (800, 150), None, [
                             node("Top", None, (800, 150), [image(color="#FFF3D6E6")], top)])]}


def window(name, behaviour, children, panel_size):
    return {"about": "The older window " + name + ": " + ABOUT, "name": name, "size": [1080, 1920],
            "components": [{"type": "Canvas", "sortingOrder": 20}], "behaviour": behaviour,
            "children": [
                node("mask", None, (1080, 1920), [image(color="#000000A0", raycast=True)]),
                node("Panel", None, panel_size,
                     [image(color="#FFF3D6FF"), {"type": "Animator", "controller": "Animator/UI/WindowPanel"}],
                     children)]}


def big_window():
    return window("GuideMaxUI", "GuideMaxUI", [
        node("GuideImage", (0, 80), (608, 308), [image("Img/guide/guide_bubble_level1")]),
        {"template": "Prefabs/UI/Common/CloseButton", "name": "CloseBtn", "position": [360, 330]},
        button("NextBtn", (0, -250), (400, 130), "#3FA34DFF", [node("NextText", None, (380, 110), [text("OK", 52)])]),
    ], (820, 780))


def small_window():
    return window("GuideMinUI", "GuideMinUI", [
        node("GuideMinRemark", None, (640, 120), [text("", 40, BROWN)]),
    ], (800, 150))


def hints():
    """The tutorial's finger over the swap control and its arrow, in the camera's space."""
    arrow_art = node("arrow", None, None, [{"type": "SpriteRenderer", "sprite": "Img/guide/guide_arrow",
                                            "size": [0.7, 0.9], "sortingOrder": 30}])
    arrow_glow = node("add3", None, None, [{"type": "SkeletonAnimation", "skeleton": "Spine/Level/guide_arrow",
                                            "animation": "idle", "loop": True, "sortingOrder": 29}])
    return {"about": "The tutorial's hints: " + ABOUT, "name": "GuideHints", "children": [
        node("GuideShouzhi", (-0.9, -5.3, -2), None, [
            "finger_slide",
            {"type": "SpriteRenderer", "sprite": "Img/Game/shouzhi", "size": [0.8, 0.8], "sortingOrder": 30}],
            active=False),
        node("GuideJiantou", (0, -1, -2), None, None, [arrow_art, arrow_glow], active=False),
    ]}


def girl():
    """The girl beside the board; the level controller finds her by name."""
    return {"about": "The girl beside the board: " + ABOUT, "name": "jlxzObj", "position": [-3.0, -4.6, -1],
            "components": [{"type": "SkeletonAnimation", "skeleton": "Spine/Level/girl", "animation": "stand B",
                            "loop": True, "size": [1.1, 1.4], "sortingOrder": 12}]}


def sweat_drop():
    return {"about": "The girl's sweat drop at five bubbles left: " + ABOUT, "name": "han",
            "components": [{"type": "SpriteRenderer", "sprite": "Img/Game/han", "size": [0.32, 0.42],
                            "sortingOrder": 14}]}


def drop_elf():
    return {"about": "A drop-spot elf: " + ABOUT, "name": "elfin_diaoluo", "size": [120, 120],
            "components": [{"type": "SkeletonAnimation", "skeleton": "Spine/Elves/elfin_diaoluo",
                            "animation": "static", "loop": False}]}


def skill_elf():
    return {"about": "The skill elf: " + ABOUT, "name": "SkillElfFly", "size": [120, 120],
            "components": [{"type": "SkeletonAnimation", "skeleton": "Spine/Elves/elfin_diaoluo",
                            "animation": "fly", "loop": True}]}


# ---- skeletons and pictures

GIRL_SKELETON = {"clips": {"stand B": 2.0, "skill A": 0.8}, "bones": {"head_1": [0.04, 0.45]},
                 "skins": ["default"], "size": [1.1, 1.4]}
ELF_SKELETON = {"clips": {"down": 0.6, "fly": 0.8, "static": 1.5, "see": 1.2, "dahaqian": 1.6, "dahu": 1.4,
                          "play": 1.5, "dance": 1.0, "worry": 1.2},
                "bones": {"head": [0, 0.2]}, "skins": ["default"], "size": [0.8, 0.8]}
ARROW_SKELETON = {"clips": {"idle": 1.0, "add3": 0.8}, "skins": ["default"], "size": [0.9, 0.9]}


def blend(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


# A few bubble colours for the pictures.
COLOURS = [(230, 70, 70, 255), (70, 140, 230, 255), (250, 200, 60, 255), (90, 190, 90, 255), (170, 90, 210, 255)]


# ---- writing

def write_json(path, value, compact=False):
    path.parent.mkdir(parents=True, exist_ok=True)
    body = json.dumps(value, ensure_ascii=False) if compact else json.dumps(value, indent=2, ensure_ascii=False)
    path.write_text(body + "\n", encoding="utf-8")


def write_texts():
    """The tutorial's rows, in one block at the end of the table (rewritten in place on a re-run)."""
    path = RESOURCES / "Data" / "Language.txt"
    lines = [l for l in path.read_text(encoding="utf-8").split("\n") if l.split("|", 1)[0] not in TEXTS]
    while lines and lines[-1] == "":
        lines.pop()
    rows = []
    for key, cells in TEXTS.items():
        assert len(cells) == len(LANGUAGES), key
        assert all("|" not in c and "\n" not in c for c in cells), key
        rows.append(key + "|" + "|".join(cells) + "|")
    path.write_text("\n".join(lines + rows), encoding="utf-8")


def main():
    write_json(PREFABS / "Panels" / "GuideMaxUIPanel.json", big_panel())
    write_json(PREFABS / "Panels" / "GuideMinUIPanel.json", small_panel())
    write_json(PREFABS / "UI" / "GuideMaxUI.json", big_window())
    write_json(PREFABS / "UI" / "GuideMinUI.json", small_window())
    write_json(PREFABS / "Game" / "GuideHints.json", hints())
    write_json(PREFABS / "Game" / "jlxzObj.json", girl())
    write_json(PREFABS / "Game" / "han.json", sweat_drop())
    write_json(PREFABS / "Game" / "elfin_diaoluo.json", drop_elf())
    write_json(PREFABS / "Game" / "SkillElfFly.json", skill_elf())
    spine = RESOURCES / "Spine"
    write_json(spine / "Level" / "girl.json", GIRL_SKELETON, compact=True)
    write_json(spine / "Elves" / "elfin_diaoluo.json", ELF_SKELETON, compact=True)
    write_json(spine / "Level" / "guide_arrow.json", ARROW_SKELETON, compact=True)
    write_texts()


if __name__ == "__main__":
    main()
